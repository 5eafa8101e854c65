#pragma once
// How a surface looks: a colour times its main texture, lit softly by the scene's light.
// A colour with alpha below 1 is drawn see-through, after the solid surfaces.
#include <memory>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

// Where the light is worked out. PerPixel for curved parts, whose highlights and rims are
// sharp. PerVertex for broad surfaces, whose shading changes little across a triangle: the
// same light, at a fraction of the cost on a software renderer when the surface fills the
// screen; its mesh needs vertices about as close as the width of its highlight. Unlit shows
// the colour as it is.
enum class Lighting { PerPixel, PerVertex, Unlit };

struct Material {
  Color color = Color::white();
  std::shared_ptr<Texture> mainTexture;  // nullptr: plain colour
  Vector2 textureScale{1, 1};            // repeats across the surface (needs a repeating texture)
  Color emission = Color::black();       // light of its own, added after lighting
  Lighting lighting = Lighting::PerPixel;
  float specular = 0.3f;  // strength of the highlight
  float rim = 0.25f;      // strength of the light along the silhouette

  static std::shared_ptr<Material> Create(Color color, std::shared_ptr<Texture> texture = nullptr) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->mainTexture = std::move(texture);
    return m;
  }
  bool transparent() const { return color.a < 0.999f; }
};
