#pragma once
// The one Bullet world. Each fixed step: bodies take the poses the game gave their
// Transforms, Bullet steps once, dynamic bodies write their Transforms, then the contact
// and trigger begins found in Bullet's manifolds are delivered to every behaviour of both
// objects (disabled ones too, so a behaviour can switch itself on in response), pair by
// pair in a fixed order. A pair begins once when a point touches or pushes and ends only
// when its manifold is empty or gone; an object that leaves the world (destroyed, hidden,
// collider disabled) starts over when it comes back.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/physics/Collision.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;
class Behaviour;
class Collider;
class Rigidbody;
struct BodyEntry;
struct RaycastHit;

class PhysicsWorld : public FrameSystem {
 public:
  // Made, and added to the engine's frame, on first use.
  static PhysicsWorld& Get();
  static PhysicsWorld* Existing();

  void FixedStep(float seconds) override;
  // Brings Bullet up to date with the game's latest changes without stepping.
  void Synchronize();

  void Register(Rigidbody* body);
  void Unregister(Rigidbody* body);
  void Register(Collider* collider);
  void Unregister(Collider* collider);
  // Takes the object out and back in (a kinematic switch, a new layer or trigger flag).
  void Reinsert(Rigidbody& body);

  void SetGravity(Vector3 gravity);
  void RefilterAll();
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, unsigned layerMask, RaycastHit& hit);

  // The objects in Bullet's world now: a rigidbody with its collider is one, an object not
  // yet synced or switched off is none.
  std::size_t BodyCount() const;

 private:
  struct Begin {
    std::uint64_t key = 0;
    Ref<Collider> a, b;
    bool trigger = false;
    // Seen from a: normals point from b towards a; velocity is b's minus a's as the step began.
    // The contacts are [firstContact, firstContact + contactCount) of the step's contact list.
    std::size_t firstContact = 0, contactCount = 0;
    Vector3 relativeVelocity;
  };
  // A pair of objects as the last steps saw it, in an open-addressed table by key (0: a
  // free slot; object ids start at 1). An entry not seen in the last step counts as gone.
  struct PairState {
    std::uint64_t key = 0;
    std::uint64_t seenStep = 0;
    bool touching = false;
    bool hasPoints = false;
  };

  PhysicsWorld();
  ~PhysicsWorld() override;
  void StartAfresh();
  void StartAfreshWhenEmpty();
  template <class T>
  static void SwapRemove(std::vector<T*>& list, T* item);
  void Link(Rigidbody& body);
  void Link(Collider& collider);
  void SyncCollider(Collider& collider);
  void SyncBody(Rigidbody& body);
  void Enter(btCollisionObject& object, BodyEntry& entry, int layer);
  void Leave(btCollisionObject& object, BodyEntry& entry);
  // Sleeping bodies around the object would float where it was; they wake up.
  void WakeNeighbours(const btCollisionObject& object);
  void WriteBack();
  // The walks over every body read parts that lie scattered over the heap; they ask for
  // the parts of the bodies a few places ahead early, the component first and then the
  // transform and Bullet body it points to.
  static void PrefetchAhead(const std::vector<Rigidbody*>& bodies, std::size_t i);
  void CollectBegins();
  // The pair's state for this step: what it was after the last step, or a new pair.
  PairState& PairAt(std::uint64_t key);
  void RebuildPairs(std::size_t capacity);
  void Deliver();
  void DeliverTo(const Begin& begin, const Ref<Collider>& self, const Ref<Collider>& other, bool flip);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<PairState> pairs_;
  std::size_t pairsUsed_ = 0;
  std::vector<Begin> begins_;
  std::vector<ContactPoint> beginContacts_;
  std::vector<Begin> delivering_;
  std::vector<ContactPoint> deliveringContacts_;
  // Spare buffers for DeliverTo.
  std::vector<Ref<Behaviour>> receivers_;
  std::vector<ContactPoint> contacts_;
  std::uint64_t stepIndex_ = 0;
  // Set when an object registers or loses its partner: the next sync links again.
  bool linksPending_ = false;
  int nextId_ = 1;
};
