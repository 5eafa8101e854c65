#pragma once
// The scene's sun: a directional light shining along its Transform's forward, plus the
// ambient light that fills the shadows. The first active one lights the scene.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Registry.h"

class Light : public Component, public Registry<Light> {
 public:
  Color color{1.0f, 0.97f, 0.92f};
  float intensity = 1.0f;
  Color ambientColor{0.36f, 0.38f, 0.44f};
  bool enabled = true;

  Vector3 direction() const;
  // The light in use, or nullptr (then a soft light from above is used).
  static Light* main();
};
