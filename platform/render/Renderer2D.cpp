/*
 * Queues the UI's quads in a ColorBatch and keeps a stack of clip rectangles that the GL scissor
 * test follows. The calls share one g_pass: BeginPass fills it, DrawQuad, PushClip and PopClip
 * work on it, and EndPass empties it. A clip change flushes the batch before it touches the
 * scissor, because quads already queued belong to the old rectangle.
 */
#include "platform/render/Renderer2D.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/ColorBatch.h"
#include "platform/render/Texture.h"

namespace Renderer2D {
namespace {
struct Pass {
  ColorBatch* batch = nullptr;
  int width = 0;
  int height = 0;
  std::vector<Rect> clips;
};
Pass g_pass;

// Rectangles that don't meet get size 0, not a negative one: x 0..10 against 20..30 gives x0 = 20,
// x1 = 10, w = 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

void ApplyClip() {
  if (g_pass.clips.empty()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const Rect& c = g_pass.clips.back();
  // GL's scissor box counts rows from the bottom.
  int x0 = static_cast<int>(std::floor(c.x));
  int x1 = static_cast<int>(std::ceil(c.x + c.w));
  int top = static_cast<int>(std::floor(c.y));
  int bottom = static_cast<int>(std::ceil(c.y + c.h));
  glEnable(GL_SCISSOR_TEST);
  // The edges were rounded outward, so partly covered pixels stay. At height 600, a clip from y
  // 10.5 to 50.2 has top 10 and bottom 51: the box starts at row 549 and is 41 high.
  glScissor(x0, g_pass.height - bottom, std::max(x1 - x0, 0), std::max(bottom - top, 0));
}
}  // namespace

void DrawQuad(const Rect& r, const Texture* texture, const Rect& uv, Color color) {
  if (!g_pass.batch || r.w == 0 || r.h == 0 || color.a <= 0) return;
  if (!g_pass.clips.empty() && (g_pass.clips.back().w <= 0 || g_pass.clips.back().h <= 0)) return;
  unsigned name = texture ? texture->glName() : 0;
  if (texture && name == 0) return;  // made without a window: nothing to show
  auto v = [&](float px, float py, float u, float vv) { return ColorVertex{{px, py, 0}, {u, vv}, color}; };
  g_pass.batch->Quad(name, v(r.x, r.y, uv.x, uv.y), v(r.x + r.w, r.y, uv.x + uv.w, uv.y),
                     v(r.x + r.w, r.y + r.h, uv.x + uv.w, uv.y + uv.h), v(r.x, r.y + r.h, uv.x, uv.y + uv.h));
}

void PushClip(const Rect& r) {
  if (!g_pass.batch) return;
  g_pass.batch->Flush();
  // Each entry is already cut to the ones below it, so the top alone is the whole clip and PopClip
  // need only drop it.
  g_pass.clips.push_back(g_pass.clips.empty() ? r : Intersect(g_pass.clips.back(), r));
  ApplyClip();
}

void PopClip() {
  if (!g_pass.batch) return;
  if (g_pass.clips.empty()) {
    Log::Warning("Renderer2D::PopClip without a matching PushClip");
    return;
  }
  g_pass.batch->Flush();
  g_pass.clips.pop_back();
  ApplyClip();
}

void BeginPass(ColorBatch& batch, int screenWidth, int screenHeight) {
  g_pass = {&batch, screenWidth, screenHeight, {}};
  batch.Begin(Matrix4::Ortho2D(static_cast<float>(screenWidth), static_cast<float>(screenHeight)));
  ApplyClip();
}

void EndPass() {
  if (!g_pass.batch) return;
  g_pass.batch->Flush();
  if (!g_pass.clips.empty()) Log::Warning("Renderer2D: an overlay pass left clip rectangles pushed");
  g_pass = {};
  glDisable(GL_SCISSOR_TEST);
}
}  // namespace Renderer2D
