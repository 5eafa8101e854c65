/*
 * Injects pointer events into small canvases and checks which handlers and controls answer, and in
 * what order. Press, MoveTo and Lift only hand over an event; a frame has to run before its effect
 * is checked, and several events may share that frame. Recorder and DragPanel write what they
 * receive to one shared journal, while buttons, sliders and toggles report through listeners that
 * count clicks or collect values. The slider and toggle fixtures build their control on top of the
 * common one, so its canvas and pointer helpers serve them too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UITest.h"
#include "tests/ui/UIFixture.h"

namespace {

// Shared by the recording components so that the order of events across objects can be compared.
// It outlives a test, so SetUp clears it.
std::vector<std::string> journal;

// Writes every pointer event it gets as "<object> <event>".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
  void OnDrag(PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Note("end", e); }
  // A copy of the latest event, so a test can still read its fields after the frame that delivered
  // it.
  PointerEventData last;

 private:
  void Note(const char* what, PointerEventData& e) {
    journal.push_back(name() + " " + what);
    last = e;
  }
};

// Only drags (a touch panel).
class DragPanel : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override { journal.push_back(name() + " begin"); }
  void OnDrag(PointerEventData&) override { journal.push_back(name() + " drag"); }
  void OnEndDrag(PointerEventData&) override { journal.push_back(name() + " end"); }
};

class EventSystemTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    journal.clear();
    // Made before a test adds its boxes, since RecorderBox and ButtonBox fall back on it when no
    // parent is given.
    canvas = PixelCanvas("Canvas");
  }
  void Press(int id, Vector2 p) { Input::InjectPointer({PointerEvent::Down, id, p}); }
  void MoveTo(int id, Vector2 p) { Input::InjectPointer({PointerEvent::Move, id, p}); }
  void Lift(int id, Vector2 p) { Input::InjectPointer({PointerEvent::Up, id, p}); }
  // Down and up arrive in the same frame, and both must be handled in it, in order, for a click to
  // come out.
  void Tap(Vector2 p) {
    Press(0, p);
    Lift(0, p);
    RunFrames(1);
  }
  Recorder* RecorderBox(const std::string& name, Rect r, Transform* parent = nullptr) {
    return Box(name, parent ? parent : canvas->transform(), r)->AddComponent<Recorder>();
  }
  // The listener keeps a reference to clicks, so the counter must live as long as the button can
  // still be clicked.
  Button* ButtonBox(const std::string& name, Rect r, int& clicks, Transform* parent = nullptr) {
    Button* b = Box(name, parent ? parent : canvas->transform(), r)->AddComponent<Button>();
    b->onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
  Canvas* canvas = nullptr;
};

TEST_F(EventSystemTest, TheTopMostControlGetsThePress) {
  RecorderBox("Back", {100, 100, 200, 200});
  RecorderBox("Front", {150, 150, 200, 200});  // a later sibling draws on top
  RunFrames(1);
  // Back covers 100..300 and Front 150..350 both ways, so (200, 200) lies in both and (120, 120)
  // only in Back.
  Tap({200, 200});
  EXPECT_EQ(journal, (std::vector<std::string>{"Front down", "Front up", "Front click"}));
  journal.clear();
  Tap({120, 120});  // only Back is there
  EXPECT_EQ(journal, (std::vector<std::string>{"Back down", "Back up", "Back click"}));
  journal.clear();
  Tap({10, 10});  // nothing there
  EXPECT_TRUE(journal.empty());
}

TEST_F(EventSystemTest, CanvasSortingOrderBeatsCreationOrder) {
  Canvas* high = PixelCanvas("High", 5);
  Canvas* low = PixelCanvas("Low", 0);
  RecorderBox("OnHigh", {0, 0, 300, 300}, high->transform());
  RecorderBox("OnLow", {0, 0, 300, 300}, low->transform());
  RunFrames(1);
  Tap({50, 50});
  EXPECT_EQ(journal.front(), "OnHigh down");
  // Changed on a live canvas: the very next tap has to follow the new order, with 10 now above 5.
  low->sortingOrder = 10;
  journal.clear();
  Tap({50, 50});
  EXPECT_EQ(journal.front(), "OnLow down");
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandler) {
  int clicks = 0;
  Button* button = ButtonBox("Button", {100, 100, 200, 100}, clicks);
  Box("Label", button->transform(), {120, 120, 50, 50});  // a plain image on the button
  RunFrames(1);
  // The label has no handler of its own, so the click must climb to its parent, the button.
  ASSERT_TRUE(UITest::Click("Canvas/Button/Label"));
  RunFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, WhatDoesNotTakeTouchesLetsThemThrough) {
  RecorderBox("Back", {0, 0, 540, 960});
  // A later sibling of the same size, so it hides Back completely unless something makes it let
  // touches through.
  GameObject* front = Box("Front", canvas->transform(), {0, 0, 540, 960});
  front->AddComponent<Recorder>();
  RunFrames(1);

  // Each way is undone before the next is tried, and the second tap proves that Front takes
  // touches again, so the cases do not lean on each other.
  struct Case {
    const char* name;
    std::function<void()> apply, undo;
  };
  Image* image = front->GetComponent<Image>();
  const Case cases[] = {
      {"raycastTarget off", [&] { image->raycastTarget = false; }, [&] { image->raycastTarget = true; }},
      {"image disabled", [&] { image->SetEnabled(false); }, [&] { image->SetEnabled(true); }},
      {"object hidden", [&] { front->SetActive(false); }, [&] { front->SetActive(true); }},
      {"group lets touches through", [&] { front->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       [&] { DestroyImmediate(front->GetComponent<CanvasGroup>()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    c.apply();
    Tap({270, 480});
    EXPECT_EQ(journal.front(), "Back down");
    c.undo();
    journal.clear();
    Tap({270, 480});
    EXPECT_EQ(journal.front(), "Front down");
  }
}

TEST_F(EventSystemTest, NotInteractableButtonsIgnoreClicksButStillCoverWhatIsBehind) {
  RecorderBox("Back", {0, 0, 540, 960});
  int clicks = 0;
  Button* button = ButtonBox("Button", {100, 100, 200, 100}, clicks);
  RunFrames(1);
  Tap({200, 150});
  EXPECT_EQ(clicks, 1);

  button->interactable = false;
  Tap({200, 150});
  EXPECT_EQ(clicks, 1);

  button->interactable = true;
  // The group sits on the canvas, above the button, so its flag has to reach the controls below
  // it.
  CanvasGroup* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap({200, 150});
  EXPECT_EQ(clicks, 1);
  // The button's own flag is true again here, so only the group can be the reason.
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_TRUE(journal.empty());  // the button still takes the touch

  // The count goes from 1 to 2, not further: the ignored taps were dropped, not saved up for
  // later.
  group->interactable = true;
  Tap({200, 150});
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ClickNeedsReleaseOverThePressedControl) {
  int a = 0, b = 0;
  ButtonBox("A", {0, 0, 100, 100}, a);
  ButtonBox("B", {200, 0, 100, 100}, b);
  RunFrames(1);
  // Neither button may click: A was pressed but not released on, and B was released on but never
  // pressed.
  Press(0, {50, 50});
  MoveTo(0, {250, 50});
  Lift(0, {250, 50});
  RunFrames(1);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
}

TEST_F(EventSystemTest, DragSequenceOnOneObject) {
  Recorder* panel = RecorderBox("Panel", {0, 0, 540, 960});
  RunFrames(1);
  Press(1, {100, 500});
  RunFrames(1);
  // The move is (4, 3), 5 px long, and must produce no drag event yet.
  MoveTo(1, {104, 503});  // within the drag threshold
  RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Panel down"}));
  MoveTo(1, {100, 450});
  RunFrames(1);
  // The delta counts from the pointer's previous position, not from the press: (100, 450) - (104,
  // 503) = (-4, -53). The small move that started no drag still counts as that previous position.
  EXPECT_EQ(panel->last.delta, Vector2(-4, -53));
  EXPECT_EQ(panel->last.pressPosition, Vector2(100, 500));
  EXPECT_EQ(panel->last.position, Vector2(100, 450));
  EXPECT_EQ(panel->last.pointerId, 1);
  EXPECT_TRUE(panel->last.dragging);
  // The last move and the lift share a frame, and the drag still comes before the up.
  MoveTo(1, {100, 400});
  Lift(1, {100, 400});
  RunFrames(1);
  // Pressed and dragged object are the same here and the pointer is still over it, so the click
  // comes in spite of the drag, between up and end.
  EXPECT_EQ(journal, (std::vector<std::string>{"Panel down", "Panel begin", "Panel drag", "Panel drag", "Panel up",
                                               "Panel click", "Panel end"}));
  EXPECT_FALSE(EventSystem::current()->IsPointerPressed(1));
}

TEST_F(EventSystemTest, DragOnAPanelUnderAButtonTakesThePressAway) {
  GameObject* panel = Box("Panel", canvas->transform(), {0, 0, 540, 960});
  panel->AddComponent<DragPanel>();
  int clicks = 0;
  ButtonBox("Button", {100, 100, 200, 100}, clicks, panel->transform());
  RunFrames(1);
  // The press lands on the button, which does not drag, so the drag goes to its parent, the panel.
  // The release at y = 400 is outside the button's 100..200. The 4 shows up as four drag entries,
  // with begin once before the first.
  UITest::Drag({150, 150}, {150, 400}, 4);
  RunFrames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"Panel begin", "Panel drag", "Panel drag", "Panel drag", "Panel drag",
                                               "Panel end"}));
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtons) {
  int a = 0, b = 0;
  ButtonBox("A", {0, 0, 100, 100}, a);
  ButtonBox("B", {200, 0, 100, 100}, b);
  RunFrames(1);
  Press(1, {50, 50});
  Press(2, {250, 50});
  RunFrames(1);
  // Lifted in the opposite order to the presses: each pointer id must remember its own pressed
  // button, or the clicks would get lost or mixed up.
  Lift(2, {250, 50});
  Lift(1, {50, 50});
  RunFrames(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

TEST_F(EventSystemTest, AListenerMayDestroyItsOwnButton) {
  int clicks = 0;
  Button* button = ButtonBox("Button", {100, 100, 200, 100}, clicks);
  // Ref turns false once the object is destroyed, so it can be checked afterwards where a plain
  // pointer would dangle.
  Ref<GameObject> object = button->gameObject();
  // Added after the counting listener from ButtonBox. The button dies while its own click is still
  // being delivered, and the frames that follow must cope with that.
  button->onClick.AddListener([object] { DestroyImmediate(object.get()); });
  RunFrames(1);
  ASSERT_TRUE(UITest::Click("Canvas/Button"));
  RunFrames(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(object);
  // The path no longer leads to an object, so the click reports failure.
  EXPECT_FALSE(UITest::Click("Canvas/Button"));
}

TEST_F(EventSystemTest, OneEventSystemServesTheGame) {
  int clicks = 0;
  ButtonBox("Button", {100, 100, 200, 100}, clicks);
  EventSystem* first = EventSystem::current();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject()->IsPersistent());
  GameObject::Create("SceneEventSystem")->AddComponent<EventSystem>();  // as a scene might add one
  // The one that was there first stays current, and being persistent it does not belong to a
  // scene.
  EXPECT_EQ(EventSystem::current(), first);
  RunFrames(1);
  ASSERT_TRUE(UITest::Click("Canvas/Button"));
  RunFrames(1);
  // Exactly 1: two systems answering the same input would click twice.
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonTintShowsPressedAndDisabled) {
  int clicks = 0;
  Button* button = ButtonBox("Button", {100, 100, 200, 100}, clicks);
  Image* image = button->GetComponent<Image>();
  RunFrames(1);
  Press(0, {150, 150});
  RunFrames(1);
  EXPECT_TRUE(button->IsPressed());
  // tint() is what the button shows for its state, kept apart from the image's own color, which
  // the last line finds still white.
  EXPECT_EQ(image->tint(), button->colors.pressedColor);
  Lift(0, {150, 150});
  RunFrames(1);
  EXPECT_EQ(image->tint(), button->colors.normalColor);
  button->interactable = false;
  RunFrames(1);
  EXPECT_EQ(image->tint(), button->colors.disabledColor);
  EXPECT_EQ(image->color, Color::white());  // the tint never changes the colour itself
}

class SliderTest : public EventSystemTest {
 protected:
  void SetUp() override {
    EventSystemTest::SetUp();
    // Track 100..500 x 400..440 with a fill area and a handle area filling it.
    GameObject* root = Box("Slider", canvas->transform(), {100, 400, 400, 40});
    slider = root->AddComponent<Slider>();
    GameObject* fillArea = Box("Fill Area", root->transform(), {100, 400, 400, 40}, false);
    GameObject* fill = Box("Fill", fillArea->transform(), {100, 400, 0, 40});
    GameObject* handleArea = Box("Handle Area", root->transform(), {100, 400, 400, 40}, false);
    GameObject* handle = Box("Handle", handleArea->transform(), {0, 0, 20, 40});
    // Both start from a zero offset and a centred pivot, so the place the slider gives them is not
    // shifted by where Box first put them.
    for (GameObject* g : {fill, handle}) {
      auto* r = g->GetComponent<RectTransform>();
      r->SetAnchoredPosition({0, 0});
      r->pivot = {0.5f, 0.5f};
    }
    // The fill adds no size of its own, so its width comes from the value alone, while the handle
    // stays 20 px wide.
    fill->GetComponent<RectTransform>()->sizeDelta = {0, 0};
    handle->GetComponent<RectTransform>()->sizeDelta = {20, 0};
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    slider->targetGraphic = handle->GetComponent<Image>();
    // Collects the reported values in order. Setting up must report nothing, since the tests count
    // entries from an empty list.
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    RunFrames(1);
  }
  Slider* slider = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, PressJumpsAndDragFollowsThePointer) {
  // The track runs from 100 to 500, so x = 200 gives (200 - 100) / 400 = 0.25. The handle is still
  // around x = 100, so this press misses it and jumps.
  Press(0, {200, 420});  // a quarter along the track
  RunFrames(1);
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  ASSERT_EQ(changes.size(), 1u);
  // The fill reaches the value and the handle sits on it.
  Rect fill = slider->fillRect->ScreenRect();
  EXPECT_NEAR(fill.x, 100, 1e-3f);
  EXPECT_NEAR(fill.width, 100, 1e-3f);
  EXPECT_NEAR(slider->handleRect->ScreenRect().center().x, 200, 1e-3f);

  MoveTo(0, {202, 420});  // a small move already drags a slider
  MoveTo(0, {400, 430});
  RunFrames(1);
  // (400 - 100) / 400 = 0.75; the pointer's drift from y = 420 to 430 has no effect.
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  MoveTo(0, {900, 420});  // past the end: clamped
  Lift(0, {900, 420});
  RunFrames(1);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_FLOAT_EQ(changes.back(), 1.0f);
  // One report for the press and one for each of the three moves, to 202, 400 and 900, even where
  // two moves share a frame. The lift adds none, as the value is already 1.
  EXPECT_EQ(changes.size(), 4u);
}

TEST_F(SliderTest, GrabbingTheHandleDoesNotJump) {
  slider->SetValue(0.5f);
  // SetValue reports its change, so the list is emptied to leave only what the pointer causes.
  changes.clear();
  Press(0, {305, 420});  // 5 px right of the handle's centre at 300
  RunFrames(1);
  EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
  EXPECT_TRUE(changes.empty());
  MoveTo(0, {345, 420});
  RunFrames(1);
  // The 5 px between pointer and handle centre are kept: the centre goes to 345 - 5 = 340, and
  // (340 - 100) / 400 = 0.6. Without them it would be 0.6125.
  EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
  Lift(0, {345, 420});
  RunFrames(1);
}

TEST_F(SliderTest, RangeWholeNumbersAndQuietSets) {
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  slider->SetValue(3.4f);
  // 3.4 is rounded before it is stored and reported, so listeners get 3 as well.
  EXPECT_FLOAT_EQ(slider->value(), 3);
  slider->SetValue(3.2f);  // rounds to the same value: no change reported
  EXPECT_EQ(changes, (std::vector<float>{3}));
  slider->SetValueWithoutNotify(7);
  EXPECT_FLOAT_EQ(slider->value(), 7);
  // The share of the range: (7 - 0) / (10 - 0).
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.7f);
  EXPECT_EQ(changes.size(), 1u);
  slider->SetValue(-5);
  // Below minValue, so it is clamped to 0.
  EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST_F(SliderTest, NotInteractableSliderStaysPut) {
  slider->interactable = false;
  // On a live slider the press alone would jump to 0.125 and the drag would end at 0.875.
  UITest::Drag({150, 420}, {450, 420});
  RunFrames(1);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_TRUE(changes.empty());
}

class ToggleTest : public EventSystemTest {
 protected:
  void SetUp() override {
    EventSystemTest::SetUp();
    // A switch at 100..200 x 400..440; its handle 40 wide, the lit track filling it.
    GameObject* root = Box("Toggle", canvas->transform(), {100, 400, 100, 40});
    toggle = root->AddComponent<Toggle>();
    GameObject* lit = Box("On", root->transform(), {100, 400, 100, 40});
    GameObject* handle = Box("Handle", root->transform(), {100, 400, 40, 40});
    // Neither the light nor the handle takes touches, so a tap anywhere on the switch lands on the
    // root's own image, whichever way the handle stands.
    lit->GetComponent<Image>()->raycastTarget = false;
    handle->GetComponent<Image>()->raycastTarget = false;
    toggle->onGraphic = lit;
    toggle->handleRect = handle->GetComponent<RectTransform>();
    toggle->onValueChanged.AddListener([this](bool on) { changes.push_back(on); });
    // Starts the switch off with its light and handle in step, and leaves changes empty although
    // the listener is already attached.
    toggle->SetIsOnWithoutNotify(false);
    RunFrames(1);
  }
  Rect HandleRect() const { return toggle->handleRect->ScreenRect(); }
  Toggle* toggle = nullptr;
  std::vector<bool> changes;
};

TEST_F(ToggleTest, EachClickFlipsItAndItsHandleAndLightFollow) {
  EXPECT_NEAR(HandleRect().x, 100, 1e-3f);
  EXPECT_FALSE(toggle->onGraphic->activeSelf());
  Tap({150, 420});
  EXPECT_TRUE(toggle->isOn());
  // The handle is 40 wide, so it covers 100..140 when off and 160..200 when on.
  EXPECT_NEAR(HandleRect().x + HandleRect().width, 200, 1e-3f) << "on: at the far edge";
  EXPECT_TRUE(toggle->onGraphic->activeSelf());
  // The handle has moved to the far edge, so this tap hits bare track: where on the switch it
  // lands makes no difference.
  Tap({120, 410});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_NEAR(HandleRect().x, 100, 1e-3f);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  // A press that leaves the switch before it is released is no click.
  Press(0, {150, 420});
  MoveTo(0, {400, 700});
  Lift(0, {400, 700});
  RunFrames(1);
  EXPECT_FALSE(toggle->isOn());
}

TEST_F(ToggleTest, QuietSetsAndANotInteractableSwitch) {
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->isOn());
  // A quiet set still updates the looks; only the listeners are skipped.
  EXPECT_TRUE(toggle->onGraphic->activeSelf());
  toggle->SetIsOn(true);  // no change, nothing told
  EXPECT_TRUE(changes.empty());
  toggle->interactable = false;
  // The switch is on, so a tap that got through would turn it off and add an entry.
  Tap({150, 420});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(changes.empty());
}

}  // namespace
