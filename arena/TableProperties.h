#pragma once
// Price and pictures of one top or table skin on the selection menu.
#include <cstdint>
#include <memory>

class Texture;

struct TableProperties {
  std::int32_t Price = 0;                 // coins; 0 = free
  std::shared_ptr<Texture> Image;         // the button's icon
  std::shared_ptr<Texture> TableTexture;  // the skin put on the table (tops have none)
};
