// A control bound to an object's operation: each event calls it once with the scene's
// values and not the event's, and an event after the object is gone does nothing.
#include "scenes/ControlBinding.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/support/TestWorld.h"

namespace {

// Writes what it is called with into the test's list, which outlives it.
class Tally : public Behaviour {
 public:
  std::vector<int>* heard = nullptr;
  void Count() { heard->push_back(0); }
  void CountAs(int value) { heard->push_back(value); }
  bool CountAndAnswer() {
    heard->push_back(-1);
    return true;
  }
};

class ControlBindingTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    tally = GameObject::Create("Tally")->AddComponent<Tally>();
    tally->heard = &heard;
  }
  std::vector<int> heard;
  Tally* tally = nullptr;
};

TEST_F(ControlBindingTest, EachEventCallsTheOperationOnceWithTheScenesValues) {
  Button* button = GameObject::Create("Button")->AddComponent<Button>();
  BindTo(button->onClick, tally, &Tally::Count);
  BindTo(button->onClick, tally, &Tally::CountAs, 7);
  BindTo(button->onClick, tally, &Tally::CountAndAnswer);
  button->onClick.Invoke();
  EXPECT_EQ(heard, (std::vector<int>{0, 7, -1}));

  // A slider's or a switch's value is not what the operation gets.
  Slider* slider = GameObject::Create("Slider")->AddComponent<Slider>();
  Toggle* toggle = GameObject::Create("Toggle")->AddComponent<Toggle>();
  BindTo(slider->onValueChanged, tally, &Tally::CountAs, 3);
  BindTo(toggle->onValueChanged, tally, &Tally::Count);
  slider->onValueChanged.Invoke(0.25f);
  toggle->onValueChanged.Invoke(true);
  EXPECT_EQ(heard, (std::vector<int>{0, 7, -1, 3, 0}));
}

TEST_F(ControlBindingTest, AnEventAfterTheObjectIsGoneDoesNothing) {
  Button* button = GameObject::Create("Button")->AddComponent<Button>();
  BindTo(button->onClick, tally, &Tally::CountAs, 1);
  button->onClick.Invoke();
  DestroyImmediate(tally->gameObject());
  button->onClick.Invoke();
  EXPECT_EQ(heard, (std::vector<int>{1}));
}

}  // namespace
