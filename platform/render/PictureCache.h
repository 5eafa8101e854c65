#pragma once
// Pictures painted in code, made once: each is a texture shared by everyone who asks for
// the same key while any of them holds it (a screen that closes lets its pictures go), and
// its pixels are kept in the cache folder, so later requests and starts read them instead
// of painting. A key names a picture and every
// parameter it is painted from; the version belongs to the painter and is raised whenever
// its pictures change, so pixels kept from an older painter are painted afresh.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/PixelImage.h"

namespace PictureCache {
// The texture for `key`: the one still held from an earlier request (on the current GL
// context), else read from the cache folder when first drawn, else painted by `paint` and
// kept there.
// `paint` may run at that first draw, long after this call, so it must own what it reads.
std::shared_ptr<Texture> Get(const std::string& key, std::uint32_t version, std::function<PixelImage()> paint,
                             TextureOptions options = {});
}  // namespace PictureCache
