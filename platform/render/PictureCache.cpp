#include "platform/render/PictureCache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/device/CacheFile.h"
#include "platform/device/CacheFolder.h"
#include "platform/engine/ProcessReset.h"
#include "platform/render/Window.h"

namespace {
struct Entry {
  std::weak_ptr<Texture> texture;
  int context = -1;
};
std::map<std::string, Entry> g_kept;
const ProcessReset resetKept([] { g_kept.clear(); });

// File names stay short and safe whatever the key holds; the key itself is stored inside
// and compared, so two keys never share a picture. Beside each picture a small file keeps
// only its size: runs without a window lay out by sizes and never read pixels.
std::string FileFor(const std::string& key, const char* kind) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : key) h = (h ^ c) * 0x100000001b3ull;
  char name[48];
  std::snprintf(name, sizeof name, "%016llx.%s", static_cast<unsigned long long>(h), kind);
  return CacheFolder::Path() + "/pictures/" + name;
}

struct Size {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Stored as: key length, key, width, height, then (for the picture itself) the RGBA rows.
CacheFile::Bytes Pack(const std::string& key, Size size, const std::vector<std::uint8_t>& rgba) {
  CacheFile::Bytes out;
  auto put = [&out](const void* data, std::size_t n) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + n);
  };
  const auto keySize = static_cast<std::uint32_t>(key.size());
  out.reserve(12 + key.size() + rgba.size());
  put(&keySize, 4);
  put(key.data(), key.size());
  put(&size, 8);
  put(rgba.data(), rgba.size());
  return out;
}

// The size, when the bytes were packed for `key` and hold `pixelBytes(size)` after it.
std::optional<Size> Unpack(const std::string& key, const CacheFile::Bytes& in, bool withPixels) {
  std::uint32_t keySize = 0;
  Size size;
  if (in.size() < 4) return std::nullopt;
  std::memcpy(&keySize, in.data(), 4);
  if (keySize != key.size() || in.size() < 12 + static_cast<std::size_t>(keySize)) return std::nullopt;
  if (std::memcmp(in.data() + 4, key.data(), key.size()) != 0) return std::nullopt;
  std::memcpy(&size, in.data() + 4 + keySize, 8);
  if (size.width == 0 || size.height == 0 || size.width > 8192 || size.height > 8192) return std::nullopt;
  const std::size_t pixels = withPixels ? std::size_t{size.width} * size.height * 4 : 0;
  if (in.size() != 12 + keySize + pixels) return std::nullopt;
  return size;
}

PixelImage Paint(const std::string& key, std::uint32_t version, const std::function<PixelImage()>& paint) {
  PixelImage picture = paint();
  const std::string path = FileFor(key, "picture");
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // A cache that cannot be written only means painting again next time.
  const Size size{static_cast<std::uint32_t>(picture.width()), static_cast<std::uint32_t>(picture.height())};
  const CacheFile::Bytes packed = Pack(key, size, picture.rgba());
  CacheFile::Store(path, version, packed.data(), packed.size());
  const CacheFile::Bytes sizeOnly = Pack(key, size, {});
  CacheFile::Store(FileFor(key, "size"), version, sizeOnly.data(), sizeOnly.size());
  return picture;
}

// The kept pixels of `size`, else the picture painted afresh (and kept again).
std::vector<std::uint8_t> PixelsFor(const std::string& key, std::uint32_t version,
                                    const std::function<PixelImage()>& paint, Size size) {
  if (auto bytes = CacheFile::Load(FileFor(key, "picture"), version)) {
    auto kept = Unpack(key, *bytes, true);
    if (kept && kept->width == size.width && kept->height == size.height) {
      const auto* first = bytes->data() + 12 + key.size();
      return {first, first + std::size_t{size.width} * size.height * 4};
    }
  }
  return std::move(Paint(key, version, paint).rgba());
}

std::shared_ptr<Texture> Make(const std::string& key, std::uint32_t version, std::function<PixelImage()> paint,
                              TextureOptions options) {
  if (auto bytes = CacheFile::Load(FileFor(key, "size"), version)) {
    if (auto size = Unpack(key, *bytes, false)) {
      const int w = static_cast<int>(size->width), h = static_cast<int>(size->height);
      if (!Window::Current()) return Texture::FromRGBA(w, h, nullptr, options);
      // Read from the cache folder when first drawn: the many panels of screens that stay
      // closed are never read nor uploaded.
      return Texture::WhenDrawn(
          w, h, [key, version, paint = std::move(paint), size = *size] { return PixelsFor(key, version, paint, size); },
          options);
    }
  }
  return Paint(key, version, paint).ToTexture(options);
}
}  // namespace

namespace PictureCache {

std::shared_ptr<Texture> Get(const std::string& key, std::uint32_t version, std::function<PixelImage()> paint,
                             TextureOptions options) {
  // A texture is made again when the GL context it was uploaded to is gone (a new window,
  // or one opened after a headless start).
  const int context = Window::Current() ? Window::ContextGeneration() : -1;
  Entry& entry = g_kept[key];
  std::shared_ptr<Texture> texture = entry.texture.lock();
  if (!texture || entry.context != context) {
    texture = Make(key, version, std::move(paint), options);
    entry = {texture, context};
  }
  return texture;
}

}  // namespace PictureCache
