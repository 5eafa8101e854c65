// Colours that carry one meaning each stay clear of the colours they are seen against.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scenes/ArenaArt.h"

namespace {

float Distance(Color a, Color b) { return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)); }

std::vector<Color> TableColours() {
  std::vector<Color> colours;
  for (const auto& skin : ArenaArt::TableSkinColours()) colours.insert(colours.end(), skin.begin(), skin.end());
  return colours;
}

std::vector<Color> RivalColours() {
  std::vector<Color> colours;
  for (const ArenaArt::TopLook& look : ArenaArt::ComputerLooks()) colours.insert(colours.end(), {look.body, look.cap, look.accent});
  return colours;
}

TEST(ArenaArtTest, MarkArrowAndStarColoursStandApartFromWhatTheyAreSeenAgainst) {
  const std::vector<Color> tables = TableColours();
  std::vector<Color> paint(ArenaArt::PaintColours().begin(), ArenaArt::PaintColours().end());
  struct Case {
    const char* what;
    Color colour;
    std::vector<std::vector<Color>> against;
    float apart;
  };
  const Case cases[] = {
      {"the player's mark: every table, every rival", ArenaArt::kPlayerMarkColour, {tables, RivalColours()}, 0.45f},
      {"the objective arrow: every table, the stars, the paint", ArenaArt::kObjectiveArrowColour,
       {tables, paint, {ArenaArt::kStarColour}}, 0.35f},
      {"the stars: every table", ArenaArt::kStarColour, {tables}, 0.45f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::vector<Color>& group : c.against) {
      for (const Color& other : group) {
        EXPECT_GE(Distance(c.colour, other), c.apart) << other.r << " " << other.g << " " << other.b;
      }
    }
  }
}

}  // namespace
