#pragma once
// A burst of small glowing flecks that fly out from the object, fall, shrink and fade:
// hits, pocket falls, blasts. Emits once when it starts (unless told not to) and on each
// Emit call. Particles live in the world, so the emitter may move meanwhile (they go with
// the emitter when it is destroyed); headless runs emit nothing.
#include <random>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/render/Registry.h"

class ColorBatch;

class ParticleBurst : public Behaviour, public Registry<ParticleBurst> {
 public:
  int count = 24;
  std::vector<Color> colors{{1.0f, 0.85f, 0.3f}, {1.0f, 0.5f, 0.2f}, {1.0f, 1.0f, 0.8f}};
  float minSpeed = 2.0f;
  float maxSpeed = 5.0f;
  float lifetime = 0.8f;
  float size = 0.18f;
  float gravity = 6.0f;  // downward pull, units per second squared
  float upward = 0.4f;   // 0: in every direction, 1: mostly up
  bool playOnStart = true;

  void Start() override;
  void Emit() { Emit(count); }
  void Emit(int particles);
  int aliveCount() const { return static_cast<int>(particles_.size()); }

  // Renderer side: moves the particles on by `seconds`, drops the dead, then adds
  // camera-facing quads to the batch.
  void Step(float seconds);
  void AppendTo(ColorBatch& batch, unsigned texture, Vector3 cameraRight, Vector3 cameraUp) const;

 private:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float age;
  };
  std::vector<Particle> particles_;
  std::minstd_rand rng_{std::random_device{}()};
};
