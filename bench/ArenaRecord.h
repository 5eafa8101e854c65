// The Bullet bodies of an arena run, step by step: arena_bench --record writes them and
// bare_arena replays them in a process of its own, so the two sides never share caches or
// cores. Plain structs written as they lie in memory: both programs come from one build.
#pragma once

#include <cstdint>
#include <type_traits>

namespace arena_record {

enum class Tag : std::uint8_t {
  World = 'W',   // a fresh world: WorldHeader
  Body = 'B',    // a body enters: Body
  Pose = 'P',    // a body's state before the coming step: Pose
  Remove = 'R',  // a body leaves: std::uint32_t id
  Step = 'S',    // one fixed step: std::uint8_t measured
  Frame = 'F',   // a measured arena frame ended
};

constexpr int kMaxLayers = 32;

struct WorldHeader {
  float gravity[3];
  std::uint32_t meets[kMaxLayers];  // bit b of meets[a]: layers a and b collide
};

enum class Kind : std::uint8_t { Box, Cylinder, Sphere, Capsule };
struct Shape {
  Kind kind;
  float x, y, z;  // half extents (box, cylinder), radius (sphere), radius and height (capsule)
  bool operator==(const Shape&) const = default;
  auto operator<=>(const Shape&) const = default;
};

enum class Motion : std::uint8_t { Static, Dynamic, Kinematic };
struct Body {
  std::uint32_t id;
  Motion motion;
  bool trigger, gravity;
  std::uint8_t layer;
  float friction, restitution;
  float linearFactor[3], angularFactor[3];
};

struct Pose {
  std::uint32_t id;
  Shape shape;
  float mass;
  float rotation[4];  // x, y, z, w
  float origin[3];
  float velocity[3], angular[3];
};

static_assert(std::is_trivially_copyable_v<WorldHeader> && std::is_trivially_copyable_v<Body> &&
              std::is_trivially_copyable_v<Pose>);

}  // namespace arena_record
