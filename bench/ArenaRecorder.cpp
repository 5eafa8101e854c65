/*
 * Writes the state of the scene's colliders to a file as a stream of tagged structs. Each Step
 * checks whether gravity or the layer rules changed, follows the enabled colliders, drops the
 * bodies that were not seen, and ends with the Step tag, so the poses ahead of that tag are what
 * the step starts from. A twin ties a collider to the id its body has in the file; Enter gives the
 * id and Leave takes it back to 0, which means no body.
 */
#include "ArenaRecorder.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

// The collider's Bullet shape, as the engine sizes it; false for kinds Bullet has not.
bool ShapeOf(const Collider& c, arena_record::Shape& shape) {
  using arena_record::Kind;
  Vector3 s = c.transform()->lossyScale();
  s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    shape = {Kind::Box, box->size().x * s.x / 2, box->size().y * s.y / 2, box->size().z * s.z / 2};
  } else if (const auto* cylinder = dynamic_cast<const CylinderCollider*>(&c)) {
    float r = cylinder->radius() * std::max(s.x, s.z);
    shape = {Kind::Cylinder, r, cylinder->height() * s.y / 2, r};
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    shape = {Kind::Sphere, sphere->radius() * std::max({s.x, s.y, s.z}), 0, 0};
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    float r = capsule->radius() * std::max(s.x, s.z);
    // Bullet's capsule height leaves out the two round ends: height 2 with radius 0.5 is stored as
    // 1, and a capsule shorter than its ends as 0, which is a sphere.
    shape = {Kind::Capsule, r, std::max(capsule->height() * s.y - 2 * r, 0.0f), 0};
  } else {
    return false;
  }
  return true;
}

arena_record::WorldHeader CurrentWorld() {
  arena_record::WorldHeader header{};
  Vector3 g = Physics::gravity();
  header.gravity[0] = g.x, header.gravity[1] = g.y, header.gravity[2] = g.z;
  for (int a = 0; a < Physics::kLayerCount; ++a) {
    for (int b = 0; b < Physics::kLayerCount; ++b) {
      // One 32-bit mask per layer, so kLayerCount may not exceed kMaxLayers.
      if (!Physics::GetIgnoreLayerCollision(a, b)) header.meets[a] |= 1u << b;
    }
  }
  return header;
}

bool SameWorld(const arena_record::WorldHeader& a, const arena_record::WorldHeader& b) {
  return std::equal(std::begin(a.gravity), std::end(a.gravity), std::begin(b.gravity)) &&
         std::equal(std::begin(a.meets), std::end(a.meets), std::begin(b.meets));
}

}  // namespace

ArenaRecorder::ArenaRecorder(const std::filesystem::path& path)
    : file_(std::fopen(path.string().c_str(), "wb"), std::fclose) {}

void ArenaRecorder::NewWorld() {
  // The twins are dropped with no Remove tags, since a fresh world holds no bodies; colliders
  // followed after this enter again under new ids.
  twins_.clear();
  world_ = CurrentWorld();
  started_ = true;
  Write(arena_record::Tag::World, world_);
}

void ArenaRecorder::Step(bool measured) {
  const arena_record::WorldHeader now = CurrentWorld();
  if (!started_ || !SameWorld(world_, now)) NewWorld();
  ++stamp_;
  for (Collider* c : World::Get().FindObjectsOfType<Collider>()) {
    if (c->enabled()) Follow(*c);
  }
  for (auto it = twins_.begin(); it != twins_.end();) {
    Twin& twin = it->second;
    if (twin.seen != stamp_ && twin.id) Leave(twin);
    // A disabled collider's twin stays in the map with id 0 and enters under a new id if it is
    // enabled again; only a destroyed one's is erased.
    it = twin.source ? std::next(it) : twins_.erase(it);
  }
  Write(arena_record::Tag::Step, static_cast<std::uint8_t>(measured));
}

void ArenaRecorder::Frame() { Write(arena_record::Tag::Frame); }

void ArenaRecorder::Enter(Twin& twin, Collider& c) {
  Rigidbody* rb = c.attachedRigidbody();
  twin.source = &c;
  twin.id = ++lastId_;
  twin.rigid = rb != nullptr;
  twin.kinematic = rb && rb->isKinematic();
  arena_record::Body body{};
  body.id = twin.id;
  body.motion = !rb ? arena_record::Motion::Static
                    : (twin.kinematic ? arena_record::Motion::Kinematic : arena_record::Motion::Dynamic);
  body.trigger = c.isTrigger();
  body.gravity = rb && rb->useGravity();
  body.layer = static_cast<std::uint8_t>(c.gameObject()->layer());
  body.friction = c.material().friction;
  body.restitution = c.material().bounciness;
  const unsigned constraints = rb ? static_cast<unsigned>(rb->constraints()) : 0u;
  // Bullet takes a factor per axis: FreezePositionY alone gives a linearFactor of 1, 0, 1.
  auto keep = [constraints](unsigned flag) { return (constraints & flag) ? 0.0f : 1.0f; };
  const unsigned linear[3] = {FreezePositionX, FreezePositionY, FreezePositionZ};
  const unsigned angular[3] = {FreezeRotationX, FreezeRotationY, FreezeRotationZ};
  for (int i = 0; i < 3; ++i) {
    body.linearFactor[i] = keep(linear[i]);
    body.angularFactor[i] = keep(angular[i]);
  }
  Write(arena_record::Tag::Body, body);
}

void ArenaRecorder::Follow(Collider& c) {
  arena_record::Pose pose{};
  if (!ShapeOf(c, pose.shape)) return;
  Twin& twin = twins_[&c];
  Rigidbody* rb = c.attachedRigidbody();
  const bool kinematic = rb && rb->isKinematic();
  // The handle is compared as well as the address, because a new collider can be given the memory
  // of a destroyed one. A body turned kinematic, as a top is when it falls into a pocket, also
  // leaves and enters again, since its motion is written only on entry.
  const bool sameKind =
      twin.id && twin.source.get() == &c && twin.rigid == (rb != nullptr) && twin.kinematic == kinematic;
  if (!sameKind) {
    if (twin.id) Leave(twin);
    Enter(twin, c);
  }
  twin.seen = stamp_;
  Transform* t = c.transform();
  Quaternion q = t->rotation();
  // The centre is scaled with its sign kept, unlike the sizes, so a mirrored collider's offset
  // lands on the mirrored side.
  Vector3 at = t->position() + q * Vector3::Scale(c.center(), t->lossyScale());
  pose.id = twin.id;
  pose.mass = rb && !kinematic ? rb->mass() : 0;
  pose.rotation[0] = q.x, pose.rotation[1] = q.y, pose.rotation[2] = q.z, pose.rotation[3] = q.w;
  pose.origin[0] = at.x, pose.origin[1] = at.y, pose.origin[2] = at.z;
  if (rb) {
    Vector3 v = rb->velocity(), w = rb->angularVelocity();
    pose.velocity[0] = v.x, pose.velocity[1] = v.y, pose.velocity[2] = v.z;
    pose.angular[0] = w.x, pose.angular[1] = w.y, pose.angular[2] = w.z;
  }
  Write(arena_record::Tag::Pose, pose);
}

void ArenaRecorder::Leave(Twin& twin) {
  Write(arena_record::Tag::Remove, twin.id);
  twin.id = 0;
}
