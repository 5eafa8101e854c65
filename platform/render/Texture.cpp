#include "platform/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/render/Window.h"

std::shared_ptr<Texture> Texture::FromRGBA(int w, int h, const std::uint8_t* pixels, TextureOptions options) {
  std::shared_ptr<Texture> t(new Texture());
  t->width_ = std::max(w, 0);
  t->height_ = std::max(h, 0);
  t->options_ = options;
  if (!Window::Current() || t->width_ == 0 || t->height_ == 0 || !pixels) return t;
  t->Upload(pixels);
  return t;
}

std::shared_ptr<Texture> Texture::WhenDrawn(int w, int h, PixelSource pixels, TextureOptions options) {
  std::shared_ptr<Texture> t = FromRGBA(w, h, nullptr, options);
  if (!Window::Current() || t->width_ == 0 || t->height_ == 0) return t;
  // Kept for this context only: a picture first drawn on a later window is made again by its owner.
  t->generation_ = Window::ContextGeneration();
  t->pending_ = std::move(pixels);
  return t;
}

namespace {
// Each level averages the pixels of the level above that it covers: 2 x 2 of them, or up to
// 3 along a side of odd length. Done here rather than by glGenerateMipmap: a software
// renderer builds a blit shader for that on its first call, which costs more at start-up
// than averaging every level of every picture.
void UploadSmallerLevels(const std::uint8_t* pixels, int width, int height) {
  std::vector<std::uint8_t> above(pixels, pixels + std::size_t{4} * width * height), level;
  for (int index = 1; width > 1 || height > 1; ++index) {
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    level.resize(std::size_t{4} * w * h);
    for (int y = 0; y < h; ++y) {
      const int top = y * height / h, bottom = (y + 1) * height / h;
      for (int x = 0; x < w; ++x) {
        const int left = x * width / w, right = (x + 1) * width / w;
        const int count = (bottom - top) * (right - left);
        for (int c = 0; c < 4; ++c) {
          int sum = 0;
          for (int sy = top; sy < bottom; ++sy) {
            for (int sx = left; sx < right; ++sx) sum += above[(std::size_t{4} * sy * width) + 4 * sx + c];
          }
          level[(std::size_t{4} * y * w) + 4 * x + c] = static_cast<std::uint8_t>((sum + count / 2) / count);
        }
      }
    }
    glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    above.swap(level);
    width = w;
    height = h;
  }
}
}  // namespace

void Texture::Upload(const std::uint8_t* pixels) const {
  generation_ = Window::ContextGeneration();
  glGenTextures(1, &name_);
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The first row given to GL sits at t = 0, and v = 0 is the top here, so the rows go up
  // in their own order; only screen read-backs need flipping.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  GLint wrap = options_.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (options_.mipmaps) {
    UploadSmallerLevels(pixels, width_, height_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

Texture::~Texture() {
  if (name_ != 0 && Window::Current() && generation_ == Window::ContextGeneration()) glDeleteTextures(1, &name_);
}

unsigned Texture::glName() const {
  if (pending_ && Window::Current() && generation_ == Window::ContextGeneration()) {
    const std::vector<std::uint8_t> pixels = std::exchange(pending_, nullptr)();
    if (pixels.size() == std::size_t{4} * width_ * height_) Upload(pixels.data());
  }
  return generation_ == Window::ContextGeneration() && Window::Current() ? name_ : 0;
}
