/*
 * Gathers triangles on the CPU and sends each run that shares a texture to GL as one draw call.
 * Begin sets the projection and empties the list, Triangle and Quad append to it, and a change of
 * texture flushes what came before, so drawing order is kept. The last run is drawn only by a
 * closing Flush from the caller.
 */
#include "platform/render/ColorBatch.h"

#include <GLES3/gl3.h>

#include <cstddef>

namespace {
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";
}  // namespace

ColorBatch::ColorBatch() : shader_("color", kVertex, kFragment) {
  projectionUniform_ = shader_.Uniform("uProjection");
  // One white texel multiplies the vertex colour by 1, so plain colour uses the same shader as
  // textured triangles.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The vertex array records these attribute layouts together with the buffer bound at the time,
  // so Flush only has to bind it again. Locations 0 to 2 match the vertex shader.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                        reinterpret_cast<const void*>(offsetof(ColorVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                        reinterpret_cast<const void*>(offsetof(ColorVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                        reinterpret_cast<const void*>(offsetof(ColorVertex, color)));
  glBindVertexArray(0);
}

ColorBatch::~ColorBatch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteTextures(1, &whiteTexture_);
}

void ColorBatch::Begin(const Matrix4& projection) {
  vertices_.clear();
  projection_ = projection;
  texture_ = whiteTexture_;
}

void ColorBatch::UseTexture(unsigned texture) {
  if (texture == 0) texture = whiteTexture_;
  if (texture != texture_) {
    // Must come before texture_ changes, since Flush draws the collected vertices with the texture
    // stored there.
    Flush();
    texture_ = texture;
  }
}

void ColorBatch::Triangle(unsigned texture, const ColorVertex& a, const ColorVertex& b, const ColorVertex& c) {
  UseTexture(texture);
  vertices_.insert(vertices_.end(), {a, b, c});
}

void ColorBatch::Quad(unsigned texture, const ColorVertex& a, const ColorVertex& b, const ColorVertex& c,
                      const ColorVertex& d) {
  UseTexture(texture);
  // Two triangles sharing the diagonal a to c; without an index buffer a quad costs six vertices.
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void ColorBatch::Flush() {
  if (vertices_.empty() || !shader_.ok() || !drawing_) {
    // Dropped rather than kept, or they would pile up and appear in a later draw.
    vertices_.clear();
    return;
  }
  shader_.Use();
  glUniformMatrix4fv(projectionUniform_, 1, GL_FALSE, projection_.m);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  // The array buffer binding is not part of the vertex array's state, so the upload needs its own
  // bind.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(ColorVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  vertices_.clear();
}
