/*
 * Paints the pictures of tops and tables in code, builds their materials and picks rivals that
 * stand out. A look is a few colours and a pattern number; CapPicture paints it as a flat cap,
 * which TopIcon trims to a round icon and TopCrown wraps around a cone. The texture functions give
 * PictureCache a key, a version and a painter, so whatever a picture depends on must be in its key
 * or be covered by raising kArtVersion. RivalLooks reads the same colour tables that the painters
 * use.
 */
#include "scenes/ArenaArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Texture.h"

namespace ArenaArt {
namespace {
// Raise whenever a picture below (or the look tables) changes: the cache folder then
// paints them afresh.
constexpr std::uint32_t kArtVersion = 1;

// Holds each channel of the three colours and the pattern, so looks that differ get separate
// pictures. std::to_string writes six decimals (0.5 gives "0.500000"), so a smaller difference
// shares a key.
std::string Key(const char* kind, const TopLook& look) {
  std::string key = kind;
  for (const Color& c : {look.body, look.cap, look.accent}) {
    for (float v : {c.r, c.g, c.b, c.a}) key += ":" + std::to_string(v);
  }
  return key + ":" + std::to_string(look.pattern);
}
}  // namespace

const std::array<TopLook, kComputerLooks>& ComputerLooks() {
  // The order is a preference: RivalLooks tries looks from the front, and what it returns are
  // positions in this table.
  static const std::array<TopLook, kComputerLooks> looks{{
      {{0.85f, 0.15f, 0.15f}, {1.0f, 0.85f, 0.2f}, {0.3f, 0.05f, 0.05f}, 0},
      {{0.15f, 0.35f, 0.9f}, {0.6f, 0.9f, 1.0f}, {0.05f, 0.1f, 0.35f}, 1},
      {{0.1f, 0.7f, 0.3f}, {0.95f, 0.95f, 0.3f}, {0.02f, 0.25f, 0.1f}, 2},
      {{0.6f, 0.2f, 0.8f}, {1.0f, 0.6f, 0.95f}, {0.2f, 0.05f, 0.3f}, 3},
      {{1.0f, 0.55f, 0.1f}, {0.2f, 0.2f, 0.2f}, {0.4f, 0.2f, 0.0f}, 0},
      {{0.1f, 0.75f, 0.8f}, {1.0f, 1.0f, 1.0f}, {0.0f, 0.3f, 0.35f}, 2},
      {{0.25f, 0.25f, 0.28f}, {0.95f, 0.25f, 0.5f}, {0.05f, 0.05f, 0.06f}, 1},
      // Stand-ins, for the rivals of players whose own look resembles one of those above.
      {{0.55f, 0.1f, 0.2f}, {0.95f, 0.75f, 0.8f}, {0.2f, 0.02f, 0.06f}, 3},
      {{0.05f, 0.1f, 0.3f}, {1.0f, 0.6f, 0.1f}, {0.02f, 0.03f, 0.1f}, 0},
      {{0.95f, 0.9f, 0.75f}, {0.6f, 0.15f, 0.1f}, {0.35f, 0.3f, 0.2f}, 2},
      {{0.45f, 0.3f, 0.15f}, {0.95f, 0.85f, 0.55f}, {0.15f, 0.08f, 0.03f}, 1},
      {{0.9f, 0.2f, 0.55f}, {0.2f, 0.1f, 0.35f}, {0.3f, 0.05f, 0.15f}, 3},
      {{0.08f, 0.08f, 0.1f}, {0.2f, 0.9f, 1.0f}, {0.02f, 0.02f, 0.03f}, 2},
      {{0.95f, 0.95f, 0.95f}, {0.9f, 0.1f, 0.15f}, {0.3f, 0.3f, 0.32f}, 0},
  }};
  return looks;
}

namespace {
// Below these a rival is taken for the player's top, or lost against the table.
constexpr float kLooksApart = 0.45f;
constexpr float kBodiesApart = 0.3f;
constexpr float kShowsOnTable = 0.25f;

// Straight-line distance in RGB, ignoring alpha: 0 for equal colours, about 1.73 from black to
// white.
float Distance(Color a, Color b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}
}  // namespace

// Compares body with body and cap with cap, then crosswise, and keeps the closer pairing, halved
// to an average per part. Two tops with swapped colours therefore count as alike. The second
// player look against the first computer look gives about 1.33 directly but 0.20 crosswise, so the
// result is 0.10, far below kLooksApart.
float LooksApart(const TopLook& a, const TopLook& b) {
  const float same = Distance(a.body, b.body) + Distance(a.cap, b.cap);
  const float crossed = Distance(a.body, b.cap) + Distance(a.cap, b.body);
  return std::min(same, crossed) / 2;
}

// Takes fitting looks in table order, then fills any shortage from the rest. Each index lands in
// just one of the two lists, so no rival appears twice; the result is shorter than `count` only
// when `count` exceeds the table.
std::vector<std::size_t> RivalLooks(const TopLook& player, int tableSkin, std::size_t count) {
  const auto& table = TableSkinColours()[static_cast<std::size_t>(std::clamp(tableSkin, 0, kTableSkins - 1))];
  std::vector<std::size_t> chosen;
  std::vector<std::size_t> others;
  for (std::size_t i = 0; i < ComputerLooks().size(); ++i) {
    const TopLook& rival = ComputerLooks()[i];
    // The nearer of the skin's two colours decides, since the rival is seen against both.
    const bool shows = std::min(Distance(rival.body, table[0]), Distance(rival.body, table[1])) >= kShowsOnTable;
    // Bodies get a test of their own because the average can hide a shared one: equal bodies with
    // caps 1.0 apart can still score 0.5.
    const bool unlike = LooksApart(player, rival) >= kLooksApart && Distance(player.body, rival.body) >= kBodiesApart;
    (shows && unlike && chosen.size() < count ? chosen : others).push_back(i);
  }
  // The fallback ranks by difference from the player alone, most different first, and no longer
  // looks at the table. The stable sort leaves ties in table order, so the same input gives the
  // same rivals.
  std::stable_sort(others.begin(), others.end(), [&player](std::size_t a, std::size_t b) {
    return LooksApart(player, ComputerLooks()[a]) > LooksApart(player, ComputerLooks()[b]);
  });
  for (std::size_t i = 0; chosen.size() < count && i < others.size(); ++i) chosen.push_back(others[i]);
  return chosen;
}

const std::array<TopLook, 5>& PlayerLooks() {
  static const std::array<TopLook, 5> looks{{
      {{0.95f, 0.95f, 0.98f}, {0.1f, 0.6f, 1.0f}, {0.2f, 0.25f, 0.35f}, 0},
      {{1.0f, 0.8f, 0.1f}, {0.9f, 0.2f, 0.1f}, {0.45f, 0.3f, 0.0f}, 1},
      {{0.2f, 0.9f, 0.6f}, {0.1f, 0.2f, 0.5f}, {0.0f, 0.3f, 0.2f}, 3},
      {{0.9f, 0.3f, 0.6f}, {1.0f, 1.0f, 0.6f}, {0.35f, 0.05f, 0.2f}, 2},
      {{0.35f, 0.2f, 0.9f}, {0.3f, 1.0f, 0.9f}, {0.1f, 0.05f, 0.3f}, 0},
  }};
  return looks;
}

namespace {
// A swept comet over the cap's pattern: rings and rays look the same turned, this mark does not,
// so the spin shows even on the symmetric patterns.
void PaintSpinMark(PixelImage& picture, Color ink) {
  // Half the width scales both axes, so the picture is expected to be square. dx and dy then run
  // from -1 to 1 with the centre at 0.
  const float half = static_cast<float>(picture.width()) / 2;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      float dx = (static_cast<float>(x) + 0.5f - half) / half, dy = (static_cast<float>(y) + 0.5f - half) / half;
      float r = std::sqrt(dx * dx + dy * dy);
      float along = std::atan2(dy, dx) / (2 * Mathf::PI) + 0.5f;  // 0..1 around the cap
      // The mark covers three tenths of the turn, with its head at 0 and its tail at 0.3.
      if (along > 0.3f) continue;
      // Thick at the head, thinning towards the tail, edges softened over about a pixel.
      float width = 0.04f + 0.13f * (1 - along / 0.3f);
      // The mark follows a circle at 0.7 of the radius. Multiplying by `half` turns the remaining
      // width into pixels, so cover fades from 1 to 0 over one pixel. On a 128-pixel cap the head
      // is 0.17 wide to each side: solid up to about 0.154 from the circle, gone at 0.17.
      float cover = Mathf::Clamp01((width - std::fabs(r - 0.7f)) * half);
      if (cover > 0) picture.Blend(x, y, {ink.r, ink.g, ink.b, cover});
    }
  }
}
}  // namespace

PixelImage CapPicture(const TopLook& look, int size) {
  PixelImage picture;
  switch (look.pattern) {
    case 1:
      picture = ProceduralTexture::Rings(size, look.cap, look.body, 4);
      break;
    case 2:
      picture = ProceduralTexture::Stripes(size, size, look.cap, look.body, 4, 30);
      break;
    case 3:
      picture = ProceduralTexture::Checker(size, 6, look.cap, look.body);
      break;
    // Pattern 0 comes here, as does any number without a case.
    default:
      picture = ProceduralTexture::Rays(size, look.cap, look.body, 8);
      break;
  }
  PaintSpinMark(picture, look.accent);
  return picture;
}

// Unrolls a round plate into a strip: a column is an angle, a row a distance from the centre. Rows
// run from near innerFraction to just short of the rim; with 0.2 and 64 rows, the first samples at
// about 0.206 and the last at about 0.984.
PixelImage AroundCone(const PixelImage& plate, float innerFraction, int width, int height) {
  PixelImage side(width, height);
  for (int y = 0; y < height; ++y) {
    float fraction = Mathf::Lerp(innerFraction, 0.99f, (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
    for (int x = 0; x < width; ++x) {
      float a = 2 * Mathf::PI * (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      float px = (0.5f + 0.5f * fraction * std::cos(a)) * static_cast<float>(plate.width());
      // Subtracted, so the angle turns towards smaller y first: a quarter of the way along the
      // strip samples above the centre in row order, at y below half the height.
      float py = (0.5f - 0.5f * fraction * std::sin(a)) * static_cast<float>(plate.height());
      side.Set(x, y,
               plate.Get(std::min(static_cast<int>(px), plate.width() - 1),
                         std::min(static_cast<int>(py), plate.height() - 1)));
    }
  }
  return side;
}

std::shared_ptr<Texture> TopIcon(const TopLook& look) {
  return PictureCache::Get(Key("arena:top-icon", look), kArtVersion, [look] {
    PixelImage picture = CapPicture(look, 128);
    const Color metal{0.82f, 0.84f, 0.9f};
    for (int y = 0; y < 128; ++y) {
      for (int x = 0; x < 128; ++x) {
        // 63.5 is the middle of pixels 0 to 127, which keeps the icon symmetric.
        float dx = static_cast<float>(x) - 63.5f, dy = static_cast<float>(y) - 63.5f;
        float r = std::sqrt(dx * dx + dy * dy);
        Color c = picture.Get(x, y);
        // The tests form rings and depend on their order. Beyond 62 is clear, then comes an accent
        // rim down to 58 and a cap-coloured band down to 51 that lightens inwards from 0 to a
        // quarter white. From 51 to 12 the painted cap stays; a dark ring and a metal hub, three
        // quarters white at its centre, cover the middle.
        if (r > 62)
          c = Color::clear();
        else if (r > 58)
          c = look.accent;
        else if (r > 51)
          c = Color::Lerp(look.cap, Color::white(), 0.25f * (58 - r) / 7);
        else if (r < 9)
          c = Color::Lerp(metal, Color::white(), (9 - r) / 12);
        else if (r < 12)
          c = {0.3f, 0.32f, 0.38f};
        picture.Set(x, y, c);
      }
    }
    return picture;
  });
}

std::shared_ptr<Texture> TopCone(const TopLook& look) {
  return PictureCache::Get(
      Key("arena:top-cone", look), kArtVersion,
      [look] { return ProceduralTexture::Stripes(64, 64, look.body, Color::Lerp(look.body, look.accent, 0.45f), 3); },
      {false, true});
}

std::shared_ptr<Texture> TopCrown(const TopLook& look, float innerFraction) {
  // innerFraction joins the key because it changes which part of the cap is sampled.
  return PictureCache::Get(Key("arena:top-crown", look) + ":" + std::to_string(innerFraction), kArtVersion,
                           [look, innerFraction] { return AroundCone(CapPicture(look, 256), innerFraction, 256, 64); },
                           {false, true});
}

namespace {
// Does no range check; TablePicture passes only 0 to 4.
const std::array<Color, 2>& Ink(int skin) { return TableSkinColours()[static_cast<std::size_t>(skin)]; }

// Table skin `index`'s pattern at `size` pixels square; the patterns are laid out in unit
// space, so every size shows the same picture.
PixelImage TablePicture(int index, int size) {
  switch (index) {
    case 0:
      return ProceduralTexture::Rings(size, Ink(0)[0], Ink(0)[1], 7);
    case 1:
      return ProceduralTexture::Rays(size, Ink(1)[0], Ink(1)[1], 12);
    case 2:
      return ProceduralTexture::Checker(size, 10, Ink(2)[0], Ink(2)[1]);
    case 3:
      return ProceduralTexture::Stripes(size, size, Ink(3)[0], Ink(3)[1], 8, 45);
    // Skin 4, and also any index outside the other cases, which keeps Ink within its table.
    default:
      return ProceduralTexture::Noise(size, Ink(4)[0], Ink(4)[1], 6, 11);
  }
}
}  // namespace

std::shared_ptr<Texture> TableSkin(int index) {
  return PictureCache::Get("arena:table-skin:" + std::to_string(index), kArtVersion,
                           [index] { return TablePicture(index, 512); }, {false, true});
}

std::shared_ptr<Texture> TableSwatch(int index) {
  return PictureCache::Get("arena:table-swatch:" + std::to_string(index), kArtVersion,
                           [index] { return TablePicture(index, 128); }, {false, true});
}

// Used both to paint the skins and to judge rivals in RivalLooks. The skins' cache keys carry only
// the index, so a colour changed here shows in cached pictures only once kArtVersion is raised.
const std::array<std::array<Color, 2>, kTableSkins>& TableSkinColours() {
  static const std::array<std::array<Color, 2>, kTableSkins> colours{{
      {{{0.2f, 0.55f, 0.9f}, {0.14f, 0.42f, 0.78f}}},
      {{{0.95f, 0.75f, 0.25f}, {0.9f, 0.45f, 0.2f}}},
      {{{0.25f, 0.7f, 0.35f}, {0.18f, 0.55f, 0.28f}}},
      {{{0.55f, 0.3f, 0.75f}, {0.42f, 0.22f, 0.62f}}},
      {{{0.75f, 0.78f, 0.82f}, {0.45f, 0.5f, 0.58f}}},
  }};
  return colours;
}

const std::array<Color, 6>& PaintColours() {
  static const std::array<Color, 6> colours{
      {{1, 0.2f, 0.3f}, {0.2f, 0.8f, 1}, {1, 0.9f, 0.2f}, {0.4f, 1, 0.3f}, {1, 0.45f, 0.9f}, {1, 0.6f, 0.1f}}};
  return colours;
}

std::shared_ptr<Material> Solid(Color c, std::shared_ptr<Texture> texture) {
  return Material::Create(c, std::move(texture));
}

std::shared_ptr<Material> TableFace(std::shared_ptr<Texture> skin) {
  auto m = Solid(Color::white(), std::move(skin));
  m->lighting = Lighting::PerVertex;
  return m;
}

std::shared_ptr<Material> Glow(Color c) {
  auto m = Material::Create(c);
  // Scales the material's own colour: {1, 0.5, 0} emits {0.6, 0.3, 0}.
  m->emission = {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f};
  return m;
}

std::shared_ptr<Material> Metal() {
  auto m = Solid({0.78f, 0.8f, 0.86f});
  m->specular = 0.9f;
  m->rim = 0.45f;
  return m;
}

}  // namespace ArenaArt
