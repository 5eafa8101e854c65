#pragma once
// Collects coloured, textured triangles and draws them in as few calls as the textures
// allow. The 2D overlay and the 3D effects (trails, particles) both draw through it.
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Matrix4.h"
#include "platform/render/Shader.h"

struct ColorVertex {
  Vector3 position;
  Vector2 uv;
  Color color;
};

class ColorBatch {
 public:
  ColorBatch();
  ~ColorBatch();
  ColorBatch(const ColorBatch&) = delete;
  ColorBatch& operator=(const ColorBatch&) = delete;

  void Begin(const Matrix4& projection);
  // `texture` is a GL texture name; 0 draws plain colour.
  void Triangle(unsigned texture, const ColorVertex& a, const ColorVertex& b, const ColorVertex& c);
  // Corners in order around the quad.
  void Quad(unsigned texture, const ColorVertex& a, const ColorVertex& b, const ColorVertex& c, const ColorVertex& d);
  // Draws what has been collected (before a state change such as a new clip rectangle).
  void Flush();
  // Off: what is collected is let go at each Flush without drawing (a covered screen).
  void SetDrawing(bool on) { drawing_ = on; }

 private:
  void UseTexture(unsigned texture);

  Shader shader_;
  int projectionUniform_ = -1;
  unsigned whiteTexture_ = 0;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned texture_ = 0;
  Matrix4 projection_;
  std::vector<ColorVertex> vertices_;
  bool drawing_ = true;
};
