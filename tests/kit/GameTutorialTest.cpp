/*
 * Runs a tutorial of numbered instructions inside a level whose one objective is to finish it.
 * Tutorial builds a canvas with a HUD, a panel and pairs of target and instruction; the tests then
 * let time pass and press the Ok buttons. While a step shows, its target moves from the HUD to the
 * panel and time is slowed. A press undoes both, and the last one completes the objective.
 */
#include "kit/GameTutorial.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "tests/kit/GameControllerFixture.h"

namespace {

class GameTutorialTest : public GameControllerTest {
 protected:
  static RectTransform* Node(Transform* parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    RectTransform* rect = go->AddComponent<RectTransform>();
    // One point serves as both anchors and as pivot, so offsets are measured between matching
    // corners of child and parent.
    rect->SetAnchors(anchor, anchor);
    rect->pivot = anchor;
    rect->SetAnchoredPosition(offset);
    rect->sizeDelta = size;
    return rect;
  }
  // A tutorial of `entries` instructions in a level of one objective (the tutorial).
  GameTutorial* Tutorial(int entries) {
    Build(1);
    controller->EnableBriefing = false;
    // Holds back waking until the function returns, so the tutorial wakes with its fields and
    // instruction list filled in.
    World::AwakeBatch batch;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->sizeDelta = {1080, 1920};
    hud = Node(canvas->transform(), "Hud", {0, 1}, {40, -60}, {500, 300});
    GameObject* panel = Node(canvas->transform(), "TutorialPanel", {0.5f, 0.5f}, {0, 0}, {1080, 1920})->gameObject();
    GameTutorial* tutorial = GameObject::Create("Tutorial")->AddComponent<GameTutorial>();
    tutorial->InstructionDelay = 0.5f;
    tutorial->TimeScale = 0.2f;
    tutorial->TutorialPanel = panel;
    for (int i = 0; i < entries; ++i) {
      RectTransform* target =
          Node(hud->transform(), "Target" + std::to_string(i), {1, 0}, {-10, 20 + 30.0f * i}, {80, 40});
      RectTransform* instruction =
          Node(panel->transform(), "Instruction" + std::to_string(i), {0.5f, 0.5f}, {}, {600, 300});
      // No listener is added here: the tutorial connects the Ok buttons to itself.
      buttons.push_back(
          Node(instruction->transform(), "Ok", {0.5f, 0}, {}, {200, 100})->gameObject()->AddComponent<Button>());
      tutorial->Instructions.push_back({0, instruction->gameObject(), target->transform(), nullptr});
    }
    // Entries are pushed with number 0; this numbers them in list order from 1, so they show one
    // after another.
    tutorial->SpecifyIndex();
    return tutorial;
  }
  static void Press(Button* button) {
    PointerEventData data;
    button->OnPointerClick(data);
  }
  RectTransform* hud = nullptr;
  std::vector<Button*> buttons;
};

TEST_F(GameTutorialTest, AnEmptyTutorialCompletesItsObjectiveOnItsFirstFrame) {
  Tutorial(0);
  StartLevel();
  RunFrames(1);
  EXPECT_TRUE(controller->IsWon());
}

TEST_F(GameTutorialTest, InstructionsFollowOneAnotherAndTheLastCompletesTheObjective) {
  GameTutorial* t = Tutorial(3);
  StartLevel();
  // Taken before the first step moves the target, as the place it must seem to keep.
  const Rect home = t->Instructions[0].TargetObject->gameObject()->GetComponent<RectTransform>()->ScreenRect();
  RunFrames(1);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto& entry = t->Instructions[static_cast<std::size_t>(i)];
    EXPECT_FALSE(t->TutorialPanel->activeSelf());
    // Just past the InstructionDelay of 0.5 seconds, which is waited out again before each step.
    RunSeconds(0.55f);
    ASSERT_TRUE(t->TutorialPanel->activeSelf());
    EXPECT_TRUE(entry.Instruction->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    EXPECT_EQ(entry.TargetObject->parent(), t->TutorialPanel->transform());
    // HUD and panel differ in size and position, so a target moved between them needs a new offset
    // to stay put on screen.
    if (i == 0) {
      const Rect lifted = entry.TargetObject->gameObject()->GetComponent<RectTransform>()->ScreenRect();
      EXPECT_NEAR(lifted.x, home.x, 0.01f);
      EXPECT_NEAR(lifted.y, home.y, 0.01f);
      EXPECT_NEAR(lifted.width, home.width, 0.01f);
    }
    EXPECT_FALSE(controller->IsWon());
    Press(buttons[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(t->TutorialPanel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    for (auto& e : t->Instructions) EXPECT_EQ(e.TargetObject->parent(), hud->transform());
  }
  EXPECT_TRUE(controller->IsWon());
  const Rect back = t->Instructions[0].TargetObject->gameObject()->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_EQ(back, home);
  // A stray press on a finished tutorial adds nothing.
  const int coins = SaveData::Instance->Coins;
  Press(buttons[2]);
  EXPECT_EQ(SaveData::Instance->Coins, coins);
}

TEST_F(GameTutorialTest, EntriesSharingANumberShowTogether) {
  GameTutorial* t = Tutorial(2);
  // Entry 0 already has number 1, so changing the second from 2 to 1 puts both in the same step.
  t->Instructions[1].QueueID = 1;
  StartLevel();
  RunSeconds(0.6f);
  for (auto& entry : t->Instructions) {
    EXPECT_TRUE(entry.Instruction->activeSelf());
    EXPECT_EQ(entry.TargetObject->parent(), t->TutorialPanel->transform());
  }
}

}  // namespace
