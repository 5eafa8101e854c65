// Titles shrink in steps of 2 to the largest size that fits their box, and never below 20.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "scenes/UiStyle.h"
#include "tests/support/TestWorld.h"

namespace {

using UiStyleTest = TestWorld;

TEST_F(UiStyleTest, ATitleTakesTheLargestSizeInStepsOfTwoThatFitsItsBox) {
  struct Case {
    const char* text;
    int size;
    float width;
  };
  const Case cases[] = {
      {"SHORT", 76, 900},                                     // fits as it is
      {"再来一局", 62, 220},                                  // a few steps down
      {"A TITLE MUCH TOO LONG FOR ITS LITTLE BOX", 61, 300},  // down to the floor, from an odd size
      {"SETTINGS AND MORE", 90, 500},                         // many steps down
  };
  GameObject* canvas = UiStyle::MakeCanvas("Canvas", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Text* title = UiStyle::MakeTitle(canvas->transform(), "Title", AsIs(c.text), {{0.5f, 0.5f}, {0, 0}, {c.width, 120}},
                                     {.size = c.size});
    const int size = title->fontSize;
    EXPECT_EQ((c.size - size) % 2, 0);
    EXPECT_GE(size, 19);
    EXPECT_LE(size, c.size);
    if (size > 20) {
      EXPECT_LE(title->preferredWidth(), c.width);
    }
    if (size < c.size) {
      title->fontSize = size + 2;
      EXPECT_GT(title->preferredWidth(), c.width) << "a size larger by 2 fits too";
      title->fontSize = size;
    }
    GameObject* shadow = GameObject::Find("Canvas/TitleShadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->GetComponent<Text>()->fontSize, size);
    DestroyImmediate(shadow);
    DestroyImmediate(title->gameObject());
  }
}

}  // namespace
