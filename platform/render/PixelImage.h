#pragma once
// An RGBA picture in memory, row 0 at the top: art is painted here before it becomes a
// Texture, and screenshots land here before they become PNG files.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height, Color fill = Color::clear());

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }
  std::vector<std::uint8_t>& rgba() { return rgba_; }

  Color Get(int x, int y) const;
  void Set(int x, int y, Color c);
  // Paints `c` over the pixel by its alpha.
  void Blend(int x, int y, Color c);
  void FlipRows();

  std::shared_ptr<Texture> ToTexture(TextureOptions options = {}) const;
  // False (and the reason logged) when the file cannot be written.
  bool WritePng(const std::string& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgba_;
};
