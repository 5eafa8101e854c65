#pragma once
// An RGBA picture on the GPU. Safe to create without a window: then it only keeps its
// size (headless runs lay out and measure, but never draw).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A small picture that stands for a larger one whose middle repeats or changes evenly, as
// a rounded panel's does: along a sliced axis the texture holds only the larger picture's
// outer pixels, `left` and `right` (or `top` and `bottom`) of them, and what lies between
// the centres of the two innermost is drawn stretched from one to the other. An axis whose
// texture size equals the larger size is whole. Drawn anywhere, it shows the larger picture.
struct TextureSlices {
  int width = 0, height = 0;  // of the larger picture; 0 = not sliced
  int left = 0, right = 0, top = 0, bottom = 0;
  bool any() const { return width > 0 && height > 0; }
};

struct TextureOptions {
  bool repeat = false;        // wrap around (tiled surfaces) instead of clamping at the edges
  bool mipmaps = false;       // smooth when seen small or at a slant (3D surfaces)
  TextureSlices slices = {};  // for pictures painted small (see above)
};

class Texture {
 public:
  // `pixels`: row 0 is the top, 4 bytes per pixel (R, G, B, A), straight alpha.
  static std::shared_ptr<Texture> FromRGBA(int w, int h, const std::uint8_t* pixels, TextureOptions options = {});
  // A w x h picture whose pixels are fetched and uploaded only when it is first drawn, so
  // the pictures of screens that never open take no memory. `pixels` answers w * h * 4
  // bytes as above; it may run long after this call, so it must own what it reads.
  using PixelSource = std::function<std::vector<std::uint8_t>()>;
  static std::shared_ptr<Texture> WhenDrawn(int w, int h, PixelSource pixels, TextureOptions options = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const TextureSlices& slices() const { return options_.slices; }
  // The size of the picture it shows: its own, or the larger one it was sliced from.
  int shownWidth() const { return options_.slices.any() ? options_.slices.width : width_; }
  int shownHeight() const { return options_.slices.any() ? options_.slices.height : height_; }
  // The GL texture name; 0 when there is no window. A picture made WhenDrawn is uploaded here.
  unsigned glName() const;

 private:
  Texture() = default;
  void Upload(const std::uint8_t* pixels) const;
  int width_ = 0;
  int height_ = 0;
  TextureOptions options_;
  mutable PixelSource pending_;
  mutable unsigned name_ = 0;
  mutable int generation_ = 0;
};
