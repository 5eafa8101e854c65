#pragma once
// The screens' pictures, painted in code: rounded panels and pills with a soft gradient,
// round badges, the full-screen backdrop, the emblem, the coin and the promotion covers (the
// icons are in UiIcons.h). Every picture is painted once per set of parameters and then
// shared (UiArtCache.h); sizes are in canvas units.
#include <memory>

#include "platform/engine/Math.h"
#include "platform/render/PixelImage.h"

class Texture;

namespace UiArt {

struct PanelLook {
  Color top;
  Color bottom;
  Color border = Color::clear();
  float borderWidth = 0;  // canvas units
  float radius = 40;      // canvas units; clamped to half the shorter side
  bool gloss = false;     // a light sheen over the upper half (buttons)
};

// A rounded rectangle of `width` x `height` canvas units.
std::shared_ptr<Texture> Panel(float width, float height, const PanelLook& look);
// A disc of `diameter` canvas units with the look's gradient, border and gloss.
std::shared_ptr<Texture> Badge(float diameter, const PanelLook& look);
// The deep night-sky gradient behind every screen, with a warm glow near the top.
std::shared_ptr<Texture> Backdrop();
// The game's emblem: a striped spinning top with motion arcs, in colour.
std::shared_ptr<Texture> TopEmblem();
// The application's icon, `pixels` square: the emblem on a rounded night-sky tile.
PixelImage AppIcon(int pixels);
// A gold coin with a rim and a star.
std::shared_ptr<Texture> Coin();

// Cover pictures of the studio's other games, for its cross-promotion adverts.
enum class PromoGame { MarbleMeadow, CometKites, LanternLeap };
// A square cover of `size` canvas units.
std::shared_ptr<Texture> PromoCover(PromoGame game, float size = 512);

}  // namespace UiArt
