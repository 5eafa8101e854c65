#include "platform/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/render/Window.h"

std::shared_ptr<Texture> Texture::FromRGBA(int w, int h, const std::uint8_t* pixels, TextureOptions options) {
  std::shared_ptr<Texture> t(new Texture());
  t->width_ = std::max(w, 0);
  t->height_ = std::max(h, 0);
  if (!Window::Current() || t->width_ == 0 || t->height_ == 0 || !pixels) return t;

  t->generation_ = Window::ContextGeneration();
  glGenTextures(1, &t->name_);
  glBindTexture(GL_TEXTURE_2D, t->name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The first row given to GL sits at t = 0, and v = 0 is the top here, so the rows go up
  // in their own order; only screen read-backs need flipping.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width_, t->height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (options.mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  return t;
}

Texture::~Texture() {
  if (name_ != 0 && Window::Current() && generation_ == Window::ContextGeneration()) glDeleteTextures(1, &name_);
}

unsigned Texture::glName() const {
  return generation_ == Window::ContextGeneration() && Window::Current() ? name_ : 0;
}
