#pragma once
// Surface properties of a collider. Two touching surfaces use the average of their values.

struct PhysicMaterial {
  float friction = 0.6f;
  // 0 = no bounce, 1 = bounces back at the speed it came in.
  float bounciness = 0.0f;
};
