#pragma once
// Flat drawing for the overlay passes (the UI): textured or plain quads in screen pixels,
// alpha-blended in call order, clipped to nested rectangles. Calls outside an overlay pass
// (and every call in a headless run) draw nothing.
#include "platform/engine/Math.h"

class ColorBatch;
class Texture;

namespace Renderer2D {
// Screen pixels, origin at the top-left of the window, y down.
struct Rect {
  float x, y, w, h;
};

// `texture` nullptr draws plain colour; `uv` is the part of the texture (0..1, v down).
void DrawQuad(const Rect& r, const Texture* texture, const Rect& uv, Color color);
// Later quads are cut to this rectangle, within the current one, until the matching PopClip.
void PushClip(const Rect& r);
void PopClip();

// Renderer side: opens and closes the overlay drawing for a screen of that size.
void BeginPass(ColorBatch& batch, int screenWidth, int screenHeight);
void EndPass();
}  // namespace Renderer2D
