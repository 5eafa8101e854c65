#pragma once
// How the screens' pictures are sized and kept: canvas units to pixels, and the cache key and
// painter version every picture of UiArt (icons included) is kept under.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/render/PixelImage.h"
#include "platform/render/Texture.h"

namespace UiArt {

// Pixels painted per canvas unit: the default 540 x 960 window shows the 1080 x 1920
// reference layout at half size, so 0.75 keeps edges sharp a little beyond that.
inline constexpr float kPixelsPerUnit = 0.75f;

// The pixels `units` canvas units span, at least one.
int Pixels(float units);

// A key naming a picture's kind and every value it is painted from.
std::string Key(const char* kind, std::initializer_list<float> values);

// The picture kept under `key`, painted by `paint` the first time (see PictureCache).
std::shared_ptr<Texture> Cached(const std::string& key, std::function<PixelImage()> paint, TextureOptions options = {});

}  // namespace UiArt
