// The screens' painted panels are held small: a panel long enough keeps only its outer
// pixels along that axis and is drawn as the whole (the drawing itself is checked on
// screen in tests/ui/ScreenshotTest.cpp).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Texture.h"
#include "scenes/UiArt.h"
#include "scenes/UiArtCache.h"
#include "tests/support/TestWorld.h"

namespace {

using UiArtTest = TestWorld;

int Pixels(float units) { return static_cast<int>(std::lround(units * UiArt::kPixelsPerUnit)); }

TEST_F(UiArtTest, PanelsLongEnoughKeepOnlyTheirOuterPixels) {
  const UiArt::PanelLook card{{0.3f, 0.2f, 0.5f}, {0.1f, 0.1f, 0.3f}, {1, 0.8f, 0.2f}, 6, 60};
  UiArt::PanelLook button = card;
  button.gloss = true;
  const UiArt::PanelLook bar{{0.3f, 0.7f, 1}, {0.2f, 0.6f, 0.9f}, {}, 0, 0};
  struct Case {
    const char* name;
    float width, height;
    UiArt::PanelLook look;
    bool slicedAcross, slicedDown;
  };
  const Case cases[] = {
      {"tall card", 960, 1500, card, true, true},
      {"wide glossy button: the sheen keeps every row", 900, 180, button, true, false},
      {"small square badge-like panel", 100, 100, card, false, false},
      {"thin bar without corners", 600, 8, bar, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto texture = UiArt::Panel(c.width, c.height, c.look);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->shownWidth(), Pixels(c.width));
    EXPECT_EQ(texture->shownHeight(), Pixels(c.height));
    const TextureSlices& s = texture->slices();
    EXPECT_EQ(texture->width() < Pixels(c.width), c.slicedAcross);
    EXPECT_EQ(texture->height() < Pixels(c.height), c.slicedDown);
    if (c.slicedAcross) {
      EXPECT_EQ(texture->width(), s.left + s.right);
      // The rounded corner and the border lie inside what is kept.
      EXPECT_GT(s.left, (c.look.radius + c.look.borderWidth) * UiArt::kPixelsPerUnit);
    }
    if (c.slicedDown) {
      EXPECT_EQ(texture->height(), s.top + s.bottom);
    }
  }
  // The tall card is held in a small fraction of its whole size.
  const auto tall = UiArt::Panel(960, 1500, card);
  EXPECT_LT(tall->width() * tall->height() * 50, tall->shownWidth() * tall->shownHeight());
}

}  // namespace
