#include "scenes/UiArtCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <utility>

#include "platform/render/PictureCache.h"

namespace UiArt {
namespace {
// Raise whenever a picture of UiArt changes: the cache folder then paints them afresh.
constexpr std::uint32_t kArtVersion = 3;
}  // namespace

int Pixels(float units) { return std::max(1, static_cast<int>(std::lround(units * kPixelsPerUnit))); }

std::string Key(const char* kind, std::initializer_list<float> values) {
  std::ostringstream s;
  s << kind;
  for (float v : values) s << ':' << v;
  return s.str();
}

std::shared_ptr<Texture> Cached(const std::string& key, std::function<PixelImage()> paint, TextureOptions options) {
  return PictureCache::Get("ui:" + key, kArtVersion, std::move(paint), options);
}

}  // namespace UiArt
