#pragma once
// The flat white icons the screens tint: one picture each, painted in code and shared like
// the rest of UiArt.
#include <memory>

class Texture;

namespace UiArt {

enum class Icon {
  Gear,
  VibrateOn,
  VibrateOff,
  Shield,
  Reset,
  Play,
  Close,
  Video,
  Music,
  Speaker,
  Door,
  Store,
  Bullets,
  Clock,
  Gem,
  Lock,
  Left,
  Right,
  Pause,
  Pocket,
  Ball,
  Drag,
  Edge,
  Star
};
// A white icon on a transparent square, drawn for a square of `size` canvas units.
std::shared_ptr<Texture> IconSprite(Icon icon, float size = 128);

}  // namespace UiArt
