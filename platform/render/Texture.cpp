#include "platform/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <utility>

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
    glGenerateMipmap(GL_TEXTURE_2D);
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
