// Colours that carry one meaning each stay clear of the colours they are seen against.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "scenes/ArenaArt.h"

namespace {

// Checks the arena's palette by straight-line distance between colours in RGB, with alpha left
// out, so pure red against (0.7, 0, 0) is 0.3 apart. The first test holds fixed signal colours
// against flattened lists of table, rival and paint colours. The second asks for rivals for each
// pairing of player top and table, then measures every returned look against the player's top and
// that table.
float Distance(Color a, Color b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

std::vector<Color> TableColours() {
  std::vector<Color> colours;
  // Skin boundaries are dropped here, so a colour checked against this list must clear every skin,
  // not just the one in play.
  for (const auto& skin : ArenaArt::TableSkinColours()) colours.insert(colours.end(), skin.begin(), skin.end());
  return colours;
}

std::vector<Color> RivalColours() {
  std::vector<Color> colours;
  for (const ArenaArt::TopLook& look : ArenaArt::ComputerLooks())
    colours.insert(colours.end(), {look.body, look.cap, look.accent});
  return colours;
}

TEST(ArenaArtTest, MarkArrowAndStarColoursStandApartFromWhatTheyAreSeenAgainst) {
  const std::vector<Color> tables = TableColours();
  std::vector<Color> paint(ArenaArt::PaintColours().begin(), ArenaArt::PaintColours().end());
  struct Case {
    const char* what;
    Color colour;
    std::vector<std::vector<Color>> against;
    // Smallest distance allowed to any single colour in any group; exactly this value still
    // passes.
    float apart;
  };
  const Case cases[] = {
      {"the player's mark: every table, every rival", ArenaArt::kPlayerMarkColour, {tables, RivalColours()}, 0.45f},
      {"the objective arrow: every table, the stars, the paint",
       ArenaArt::kObjectiveArrowColour,
       {tables, paint, {ArenaArt::kStarColour}},
       0.35f},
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

// Every top a player can choose on every table gets seven rivals, all different, none like
// the player's own top and none lost against the table; the white top with the blue cap
// never meets the teal one with the white cap.
TEST(ArenaArtTest, RivalsOfEveryTopOnEveryTableLookUnlikeIt) {
  constexpr std::size_t kRivals = 7;
  for (std::size_t top = 0; top < ArenaArt::PlayerLooks().size(); ++top) {
    for (int table = 0; table < ArenaArt::kTableSkins; ++table) {
      SCOPED_TRACE(testing::Message() << "top " << top << " on table " << table);
      const ArenaArt::TopLook& own = ArenaArt::PlayerLooks()[top];
      const std::vector<std::size_t> looks = ArenaArt::RivalLooks(own, table, kRivals);
      ASSERT_EQ(looks.size(), kRivals);
      // A set drops repeated indexes, so two equal picks would leave six entries and fail.
      EXPECT_EQ(std::set<std::size_t>(looks.begin(), looks.end()).size(), kRivals);
      const auto& skin = ArenaArt::TableSkinColours()[static_cast<std::size_t>(table)];
      for (std::size_t look : looks) {
        // Must stay an ASSERT ahead of the lookup: it ends the test before a bad index reaches
        // operator[].
        ASSERT_LT(look, ArenaArt::ComputerLooks().size());
        const ArenaArt::TopLook& rival = ArenaArt::ComputerLooks()[look];
        EXPECT_GE(ArenaArt::LooksApart(own, rival), 0.45f) << look;
        EXPECT_GE(Distance(own.body, rival.body), 0.3f) << look;
        // The nearer of the skin's first two colours decides: distances of 0.6 and 0.2 give 0.2,
        // which fails.
        EXPECT_GE(std::min(Distance(rival.body, skin[0]), Distance(rival.body, skin[1])), 0.25f) << look;
      }
    }
  }
  const std::vector<std::size_t> first = ArenaArt::RivalLooks(ArenaArt::PlayerLooks()[0], 0, kRivals);
  EXPECT_EQ(std::count(first.begin(), first.end(), 5u), 0);
  // Shows that look 5 really falls under the 0.45 limit used above. If a palette change moves the
  // pair apart, this fails and signals that its absence from the list no longer demonstrates the
  // exclusion.
  EXPECT_LT(ArenaArt::LooksApart(ArenaArt::PlayerLooks()[0], ArenaArt::ComputerLooks()[5]), 0.45f)
      << "the look that was too alike";
  // The same answer every time.
  EXPECT_EQ(ArenaArt::RivalLooks(ArenaArt::PlayerLooks()[3], 1, kRivals),
            ArenaArt::RivalLooks(ArenaArt::PlayerLooks()[3], 1, kRivals));
}

}  // namespace
