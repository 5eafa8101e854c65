// The bare reference of arena_bench: a plain Bullet world replaying the bodies an arena run
// recorded (same shapes, masses, friction, bounciness, layers, factors), each body set to
// its recorded pose and velocity before every step, as the game drives it. Timed: only
// Bullet's own work, stepSimulation(0.02, 1, 0.02) and adding and removing bodies.
//
//     bare_arena RECORD...   one line per record: file, measured frames and steps, Bullet
//                            ms per frame and per step, moving bodies, all objects,
//                            touching pairs (the last three per measured step)
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <unordered_map>

#include "ArenaRecord.h"

namespace {

using namespace arena_record;
using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

constexpr btScalar kFixedStep = 0.02f;

// Static and kinematic pairs never meet, nor do ignored layer pairs: the engine's filter.
struct LayerFilter : btOverlapFilterCallback {
  std::uint32_t meets[kMaxLayers]{};
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    // Only a's row is read, so the table has to be symmetric. With meets[3] = 0x28, layer 5 gives
    // 0x28 >> 5 = 1 and the pair is kept; layer 4 gives 2, whose low bit is 0. The layer must be
    // set before an object is added, and must be below kMaxLayers.
    return (meets[a->getUserIndex2()] >> b->getUserIndex2()) & 1u;
  }
};

class BareWorld {
 public:
  explicit BareWorld(const WorldHeader& header) {
    for (int i = 0; i < kMaxLayers; ++i) filter_.meets[i] = header.meets[i];
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    world_.setGravity({header.gravity[0], header.gravity[1], header.gravity[2]});
    // Bullet then refreshes the bounding boxes of active objects only, not of all objects at each
    // step.
    world_.setForceUpdateAllAabbs(false);
  }
  // bodies_ is destroyed before world_, so the objects are taken out first; otherwise the world
  // would be left with pointers to freed objects.
  ~BareWorld() {
    for (auto& [id, body] : bodies_) Leave(body);
  }
  // The world holds the address of filter_ and the objects point into shapes_, so a copy would
  // refer to another instance's members.
  BareWorld(const BareWorld&) = delete;
  BareWorld& operator=(const BareWorld&) = delete;

  void Enter(const Body& b) {
    Entry& e = bodies_[b.id];
    e.body = b;
  }

  // The first pose brings the body in (timed), with the shape it names.
  void Set(const Pose& p) {
    // at() throws for an unknown id: Enter has to come before the first Set.
    Entry& e = bodies_.at(p.id);
    btCollisionShape* shape = ShapeFor(p.shape);
    btTransform pose(btQuaternion(p.rotation[0], p.rotation[1], p.rotation[2], p.rotation[3]),
                     btVector3(p.origin[0], p.origin[1], p.origin[2]));
    if (!e.object) Create(e, shape, p.mass);
    if (btRigidBody* body = btRigidBody::upcast(e.object.get())) {
      // ShapeFor returns one pointer per distinct shape, so comparing pointers compares measures.
      // Inertia depends on both shape and mass, so a change of either recomputes it.
      if (shape != e.shape || p.mass != e.mass) {
        e.shape = shape;
        e.mass = p.mass;
        body->setCollisionShape(shape);
        btVector3 inertia(0, 0, 0);
        if (p.mass > 0) shape->calculateLocalInertia(p.mass, inertia);
        body->setMassProps(p.mass, inertia);
        body->updateInertiaTensor();
      }
      // The motion state must follow too: Bullet reads a kinematic body's pose from it when
      // stepping, and a stale one would undo the pose set on the body.
      e.motion->setWorldTransform(pose);
      body->setWorldTransform(pose);
      body->setInterpolationWorldTransform(pose);
      body->setLinearVelocity({p.velocity[0], p.velocity[1], p.velocity[2]});
      body->setAngularVelocity({p.angular[0], p.angular[1], p.angular[2]});
      // Setting a pose or velocity does not wake a sleeping body, and a sleeping one would not be
      // moved by the step.
      body->activate();
      if (!e.inWorld) {
        Clock::time_point start = Clock::now();
        // Group and mask decide nothing here, since the pair cache asks LayerFilter instead. The
        // pose is already set, so the body enters the broadphase at its recorded place.
        world_.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        membershipSeconds_ += Seconds(start, Clock::now());
      }
    } else {
      // Worked out before the setters below overwrite the old shape and transform. A static body
      // whose recorded pose repeats exactly skips the bounding box update.
      const bool moved = shape != e.shape || !(pose == e.object->getWorldTransform());
      e.shape = shape;
      e.object->setCollisionShape(shape);
      e.object->setWorldTransform(pose);
      if (!e.inWorld) {
        Clock::time_point start = Clock::now();
        world_.addCollisionObject(e.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        membershipSeconds_ += Seconds(start, Clock::now());
      } else if (moved) {
        world_.updateSingleAabb(e.object.get());
      }
    }
    e.inWorld = true;
  }

  void Remove(std::uint32_t id) {
    auto it = bodies_.find(id);
    if (it == bodies_.end()) return;
    // Erasing the entry frees the Bullet object, so it has to leave the world first.
    Leave(it->second);
    bodies_.erase(it);
  }

  // The step and the adding and removing that came before it.
  double Step() {
    Clock::time_point start = Clock::now();
    // With the elapsed time equal to the fixed step, each call makes exactly one step and carries
    // no remainder into the next.
    world_.stepSimulation(kFixedStep, 1, kFixedStep);
    double seconds = Seconds(start, Clock::now()) + membershipSeconds_;
    membershipSeconds_ = 0;
    return seconds;
  }

  int MovingBodies() const { return world_.getNonStaticRigidBodies().size(); }
  int Objects() const { return world_.getNumCollisionObjects(); }
  int Contacts() {
    int touching = 0;
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
      if (dispatcher_.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++touching;
    }
    return touching;
  }

 private:
  // The object points at motion, which is declared first and so outlives it; shape is borrowed
  // from shapes_. Until the first pose, object is null.
  struct Entry {
    Body body{};
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCollisionObject> object;
    btCollisionShape* shape = nullptr;
    float mass = 0;
    bool inWorld = false;
  };

  btCollisionShape* ShapeFor(const Shape& s) {
    std::unique_ptr<btCollisionShape>& shape = shapes_[s];
    if (!shape) {
      switch (s.kind) {
        case Kind::Box:
          shape = std::make_unique<btBoxShape>(btVector3(s.x, s.y, s.z));
          break;
        case Kind::Cylinder:
          shape = std::make_unique<btCylinderShape>(btVector3(s.x, s.y, s.z));
          break;
        case Kind::Sphere:
          shape = std::make_unique<btSphereShape>(s.x);
          break;
        case Kind::Capsule:
          shape = std::make_unique<btCapsuleShape>(s.x, s.y);
          break;
      }
    }
    return shape.get();
  }

  void Create(Entry& e, btCollisionShape* shape, float mass) {
    const Body& b = e.body;
    e.shape = shape;
    if (b.motion != Motion::Static) {
      e.motion = std::make_unique<btDefaultMotionState>();
      e.mass = b.motion == Motion::Kinematic ? 0 : mass;
      btVector3 inertia(0, 0, 0);
      if (e.mass > 0) shape->calculateLocalInertia(e.mass, inertia);
      auto body = std::make_unique<btRigidBody>(
          btRigidBody::btRigidBodyConstructionInfo(e.mass, e.motion.get(), shape, inertia));
      body->setSleepingThresholds(0.05f, 0.05f);
      body->setLinearFactor({b.linearFactor[0], b.linearFactor[1], b.linearFactor[2]});
      body->setAngularFactor({b.angularFactor[0], b.angularFactor[1], b.angularFactor[2]});
      if (b.motion == Motion::Kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
      }
      if (!b.gravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(b.gravity ? world_.getGravity() : btVector3(0, 0, 0));
      e.object = std::move(body);
    } else {
      e.object = std::make_unique<btCollisionObject>();
      e.object->setCollisionShape(shape);
      e.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    btCollisionObject& o = *e.object;
    o.setFriction(b.friction);
    o.setRestitution(b.restitution);
    if (b.trigger) o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    o.setUserIndex2(b.layer);
  }

  void Leave(Entry& e) {
    // Also covers a body that was entered but not yet posed, which has no object to remove.
    if (!e.inWorld) return;
    e.inWorld = false;
    Clock::time_point start = Clock::now();
    if (btRigidBody* body = btRigidBody::upcast(e.object.get())) {
      world_.removeRigidBody(body);
    } else {
      world_.removeCollisionObject(e.object.get());
    }
    membershipSeconds_ += Seconds(start, Clock::now());
  }

  // The order of these members matters: world_ is built from the four above it and goes before
  // them, and bodies_ goes before the shapes its objects use.
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  LayerFilter filter_;
  std::map<Shape, std::unique_ptr<btCollisionShape>> shapes_;
  std::unordered_map<std::uint32_t, Entry> bodies_;
  double membershipSeconds_ = 0;
};

template <typename T>
bool Read(std::FILE* f, T& value) {
  // Copies raw bytes, so T must be trivially copyable and laid out as the recorder wrote it. A
  // short read gives false.
  return std::fread(&value, sizeof value, 1, f) == 1;
}

bool Replay(const char* path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), std::fclose);
  if (!file) {
    std::fprintf(stderr, "bare_arena: cannot open %s\n", path);
    return false;
  }
  std::FILE* f = file.get();
  std::unique_ptr<BareWorld> world;
  double seconds = 0, bodies = 0, objects = 0, contacts = 0;
  long frames = 0, steps = 0;
  Tag tag;
  while (Read(f, tag)) {
    bool ok = true;
    if (tag == Tag::World) {
      WorldHeader header;
      ok = Read(f, header);
      world.reset();
      if (ok) world = std::make_unique<BareWorld>(header);
    } else if (!world) {  // NOLINT(bugprone-branch-clone): a record must start with its header
      ok = false;
    } else if (tag == Tag::Body) {
      Body body;
      if ((ok = Read(f, body))) world->Enter(body);
    } else if (tag == Tag::Pose) {
      Pose pose;
      if ((ok = Read(f, pose))) world->Set(pose);
    } else if (tag == Tag::Remove) {
      std::uint32_t id;
      if ((ok = Read(f, id))) world->Remove(id);
    } else if (tag == Tag::Step) {
      std::uint8_t measured;
      ok = Read(f, measured);
      double step = world->Step();
      if (ok && measured) {
        seconds += step;
        ++steps;
        bodies += world->MovingBodies();
        objects += world->Objects();
        contacts += world->Contacts();
      }
    } else if (tag == Tag::Frame) {
      ++frames;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "bare_arena: %s is not a whole arena record\n", path);
      return false;
    }
  }
  const double n = static_cast<double>(frames > 0 ? frames : 1);
  const double s = static_cast<double>(steps > 0 ? steps : 1);
  std::printf(
      "%s frames %ld steps %ld bullet_ms_frame %.6f bullet_ms_step %.6f bodies %.0f objects %.2f contacts %.0f\n", path,
      frames, steps, 1e3 * seconds / n, 1e3 * seconds / s, bodies / s, objects / s, contacts / s);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bare_arena RECORD...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    // The first record that fails ends the run with 1; lines already printed for earlier records
    // stand.
    if (!Replay(argv[i])) return 1;
  }
  return 0;
}
