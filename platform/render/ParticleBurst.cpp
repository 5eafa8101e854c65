/*
 * Spawns flecks at the emitter's position, moves them in simple time steps and turns them into
 * textured quads. Emit adds to one particle list, Step ages and prunes it, and AppendTo only reads
 * it. Step belongs before AppendTo in a frame, so that expired particles are gone before their
 * size and fade are worked out.
 */
#include "platform/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/ColorBatch.h"
#include "platform/render/Window.h"

void ParticleBurst::Start() {
  if (playOnStart) Emit();
}

void ParticleBurst::Emit(int n) {
  if (!Window::Current() || n <= 0) return;
  // Its own generator: effects must not shift the game's seeded random sequence.
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  Vector3 origin = transform()->position();
  for (int i = 0; i < n; ++i) {
    // A uniform height and a uniform angle spread directions evenly over the sphere; z = 0.6
    // leaves a ring radius of 0.8.
    float z = unit(rng_) * 2 - 1;
    float a = unit(rng_) * 2 * Mathf::PI;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    Vector3 dir = Vector3{r * std::cos(a), z, r * std::sin(a)};
    dir = (dir + Vector3::up() * (upward * 1.5f)).Normalized();
    float speed = minSpeed + (maxSpeed - minSpeed) * unit(rng_);
    Color c = colors.empty() ? Color::white() : colors[static_cast<std::size_t>(i) % colors.size()];
    // Staggered ages keep a burst from looking like one shell.
    particles_.push_back({origin, dir * speed, c, unit(rng_) * lifetime * 0.2f});
  }
}

void ParticleBurst::Step(float seconds) {
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity.y -= gravity * seconds;
    // Clamped so that a step longer than 2/3 of a second stops a particle instead of reversing it.
    p.velocity *= std::max(0.0f, 1.0f - 1.5f * seconds);  // air drag
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
}

void ParticleBurst::AppendTo(ColorBatch& batch, unsigned texture, Vector3 right, Vector3 up) const {
  for (const Particle& p : particles_) {
    // At half its life a particle has 70% of its size and 75% of its alpha.
    float t = lifetime > 0 ? p.age / lifetime : 1;
    float half = size * 0.5f * (1 - 0.6f * t);
    Color c = p.color;
    c.a *= 1 - t * t;
    Vector3 rx = right * half, uy = up * half;
    batch.Quad(texture, {p.position - rx + uy, {0, 0}, c}, {p.position + rx + uy, {1, 0}, c},
               {p.position + rx - uy, {1, 1}, c}, {p.position - rx - uy, {0, 1}, c});
  }
}
