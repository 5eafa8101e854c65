#pragma once
// An RGBA picture on the GPU. Safe to create without a window: then it only keeps its
// size (headless runs lay out and measure, but never draw).
#include <cstdint>
#include <memory>

struct TextureOptions {
  bool repeat = false;   // wrap around (tiled surfaces) instead of clamping at the edges
  bool mipmaps = false;  // smooth when seen small or at a slant (3D surfaces)
};

class Texture {
 public:
  // `pixels`: row 0 is the top, 4 bytes per pixel (R, G, B, A), straight alpha.
  static std::shared_ptr<Texture> FromRGBA(int w, int h, const std::uint8_t* pixels, TextureOptions options = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The GL texture name; 0 when there is no window.
  unsigned glName() const;

 private:
  Texture() = default;
  int width_ = 0;
  int height_ = 0;
  unsigned name_ = 0;
  int generation_ = 0;
};
