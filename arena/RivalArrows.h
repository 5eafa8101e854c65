#pragma once
// Computer tops the camera does not see show as arrows at the screen's border, in their
// own colour, pointing the way to them.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

class Texture;

class RivalArrows : public Behaviour {
 public:
  static constexpr float kInset = 0.06f;  // from the screen's edge, as a share of its size

  // One arrow per computer top at most, made by the HUD; spare ones stay hidden.
  std::vector<Ref<GameObject>> Arrows;
  // The arrow drawn pointing each of eight ways, anticlockwise from up (UI does not turn).
  std::array<std::shared_ptr<Texture>, 8> Sprites;

  void LateUpdate() override;

  // Where an arrow for a point at `screen` (pixels, y down; behind the camera when `behind`)
  // goes on a screen of `size`: its anchor (0..1, y up) and the angle it points at (degrees,
  // anticlockwise from up). Nothing when the point is on screen.
  struct Placement {
    Vector2 anchor;
    float angle;
  };
  static std::optional<Placement> Place(Vector2 screen, bool behind, Vector2 size);
};
