#pragma once
// The arena's procedural art: the tops' colour sets and pictures, the table skins, and the
// few materials everything in the arena is drawn with.
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/ProceduralTexture.h"

struct Material;
class Texture;

namespace ArenaArt {

struct TopLook {
  Color body;
  Color cap;
  Color accent;
  int pattern;  // 0 rays, 1 rings, 2 stripes, 3 checker
};
inline constexpr std::size_t kComputerLooks = 14;
const std::array<TopLook, kComputerLooks>& ComputerLooks();
const std::array<TopLook, 5>& PlayerLooks();

// How different two looks are to the eye: their body and cap colours, paired either way
// round (a white top with a blue cap looks much like a blue one with a white cap).
float LooksApart(const TopLook& a, const TopLook& b);
// `count` computer looks (indices into ComputerLooks, in its order) for the rivals of a
// player in `player` on table skin `tableSkin`: looks unlike the player's, whose body does not
// melt into the table. Should too few qualify, the rest are the others least like the
// player's. The same choice every time: it draws no random numbers.
std::vector<std::size_t> RivalLooks(const TopLook& player, int tableSkin, std::size_t count);

// The cap's pattern with the comet mark that shows the spin, `size` pixels square.
PixelImage CapPicture(const TopLook& look, int size);
// The plate picture unrolled around a cone's side (u around, v from the inner radius down to
// the edge), so the pattern runs on over the sloping crown as it would over a flat cap.
PixelImage AroundCone(const PixelImage& plate, float innerFraction, int width, int height);
// The cap as the selection tile shows it: pattern, bevel, outline and the metal stem.
std::shared_ptr<Texture> TopIcon(const TopLook& look);
// The cone's gores in the body colour and a deeper shade of it.
std::shared_ptr<Texture> TopCone(const TopLook& look);
// The cap's picture unrolled onto the crown, a cone from `innerFraction` of its radius out.
std::shared_ptr<Texture> TopCrown(const TopLook& look, float innerFraction);

// Table skin number `index` (0..4; larger numbers give the last).
std::shared_ptr<Texture> TableSkin(int index);
// The same skin painted small, for the menu's tiles: a tile never shows the full picture.
std::shared_ptr<Texture> TableSwatch(int index);
inline constexpr int kTableSkins = 5;

// The two colours each table skin is painted in (0..kTableSkins-1).
const std::array<std::array<Color, 2>, kTableSkins>& TableSkinColours();

// The colours paint balls fly in.
const std::array<Color, 6>& PaintColours();

// Colours that each mean one thing, picked to stand apart from every table skin and every
// rival's look (the player's mark), and from the tables, the stars and the paint (the arrow
// to the next objective).
inline constexpr Color kPlayerMarkColour{0.5f, 1.0f, 0.0f};
inline constexpr Color kObjectiveArrowColour{1.0f, 1.0f, 1.0f};
inline constexpr Color kOutlineColour{0.05f, 0.04f, 0.1f};
inline constexpr Color kStarColour{1.0f, 0.05f, 0.6f};

std::shared_ptr<Material> Solid(Color c, std::shared_ptr<Texture> texture = nullptr);
// The table's face showing a skin. It fills most of the screen, so it is lit per vertex
// (its mesh has rings of vertices across it).
std::shared_ptr<Material> TableFace(std::shared_ptr<Texture> skin);
// Lit and glowing a little of its own colour: edges, holes, hazards and paint.
std::shared_ptr<Material> Glow(Color c);
// Polished steel for the tops' tips, collars and stems.
std::shared_ptr<Material> Metal();

}  // namespace ArenaArt
