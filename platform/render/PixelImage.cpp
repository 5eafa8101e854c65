/*
 * Stores a picture as tightly packed 8-bit RGBA rows and converts to and from float colours at
 * each pixel access. Blend goes through Get and Set, which do no bounds check, so callers keep x
 * and y inside the picture.
 */
#include "platform/render/PixelImage.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "platform/engine/Log.h"

namespace {
// Adding 0.5 before the cut rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1 gives
// 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

// Negative sizes become 0. The buffer's size is worked out from the members, not the arguments, so
// they must stay declared before it.
PixelImage::PixelImage(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
  if (fill == Color::clear()) return;  // already zeroed
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) Set(x, y, fill);
  }
}

Color PixelImage::Get(int x, int y) const {
  const std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void PixelImage::Set(int x, int y, Color c) {
  std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}

// Half-transparent red over opaque blue gives outA = 1 and half of each colour; over a clear pixel
// it gives outA = 0.5 and stays pure red, because mix divides by outA. That division is why a
// result with no alpha returns early.
void PixelImage::Blend(int x, int y, Color c) {
  Color under = Get(x, y);
  float a = Mathf::Clamp01(c.a);
  float outA = a + under.a * (1 - a);
  if (outA <= 0) return Set(x, y, Color::clear());
  auto mix = [&](float top, float bottom) { return (top * a + bottom * under.a * (1 - a)) / outA; };
  Set(x, y, {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), outA});
}

void PixelImage::FlipRows() {
  std::size_t row = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> tmp(row);
  // Stops at half the height, so the middle row of an odd picture stays put: with 5 rows, 0 swaps
  // with 4 and 1 with 3.
  for (int y = 0; y < height_ / 2; ++y) {
    std::uint8_t* a = &rgba_[static_cast<std::size_t>(y) * row];
    std::uint8_t* b = &rgba_[static_cast<std::size_t>(height_ - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

std::shared_ptr<Texture> PixelImage::ToTexture(TextureOptions options) const {
  return Texture::FromRGBA(width_, height_, rgba_.data(), options);
}

bool PixelImage::WritePng(const std::string& path) const {
  if (width_ == 0 || height_ == 0) {
    Log::Error("Cannot write " + path + ": the picture is empty");
    return false;
  }
  if (!stbi_write_png(path.c_str(), width_, height_, 4, rgba_.data(), width_ * 4)) {
    Log::Error("Cannot write " + path + ": the file could not be created");
    return false;
  }
  return true;
}
