#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {
PhysicsWorld* instance = nullptr;

// Touching surfaces use the average of both materials.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return 0.5f * (a->getFriction() + b->getFriction());
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return 0.5f * (a->getRestitution() + b->getRestitution());
}

// Each Bullet object carries its collider as user pointer, a world id as user index and its
// layer as second user index. Two objects that do not move under physics only meet when
// one is a trigger carried by a body, as players know it from other engines.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!a->getUserPointer() || !b->getUserPointer()) return false;
    if (Physics::GetIgnoreLayerCollision(a->getUserIndex2(), b->getUserIndex2())) return false;
    if (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject()) return true;
    bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
    bool carried = a->getInternalType() == btCollisionObject::CO_RIGID_BODY ||
                   b->getInternalType() == btCollisionObject::CO_RIGID_BODY;
    return trigger && carried;
  }
};

btTransform BulletPose(Vector3 p, Quaternion q) { return btTransform(ToBullet(q), ToBullet(p)); }

// Bullet fills its contact pools up front (4,096 of each by default, 4 MB that every page of
// is touched); past a pool's end it takes memory as it goes. A match of eight tops keeps a
// few dozen contacts, the largest arenas a few thousand.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

void Insert(btDiscreteDynamicsWorld& world, btCollisionObject& object, BodyEntry& entry, int layer) {
  entry.layer = layer;
  entry.needsReinsert = false;
  entry.inWorld = true;
  object.setUserIndex2(layer);
  if (btRigidBody* body = btRigidBody::upcast(&object)) {
    world.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  } else {
    world.addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
}

void Remove(btDiscreteDynamicsWorld& world, btCollisionObject& object, BodyEntry& entry) {
  entry.inWorld = false;
  if (btRigidBody* body = btRigidBody::upcast(&object)) {
    world.removeRigidBody(body);
  } else {
    world.removeCollisionObject(&object);
  }
}
}  // namespace

void BodyEntry::CopyObjectState(const GameObject& object) {
  objectActive = object.activeInHierarchy();
  objectLayer = object.layer();
}

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: components may be torn down during process exit after any static.
  if (!instance) {
    instance = new PhysicsWorld();
    Engine::Get().AddSystem(instance);
  }
  return *instance;
}

PhysicsWorld* PhysicsWorld::Existing() { return instance; }

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      filter_(std::make_unique<PairFilter>()) {
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
  StartAfresh();
}

void PhysicsWorld::StartAfresh() {
  world_.reset();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     configuration_.get());
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setGravity(ToBullet(Physics::gravity()));
  // Static colliders get their bounds refreshed when they move, not every step.
  world_->setForceUpdateAllAabbs(false);
  pairs_.clear();
  pairsUsed_ = 0;
  nextId_ = 1;
}

PhysicsWorld::~PhysicsWorld() = default;

std::size_t PhysicsWorld::BodyCount() const { return static_cast<std::size_t>(world_->getNumCollisionObjects()); }

void PhysicsWorld::Register(Rigidbody* body) {
  body->entry_.listIndex = bodies_.size();
  bodies_.push_back(body);
  linksPending_ = true;
}

void PhysicsWorld::Register(Collider* collider) {
  collider->entry_.listIndex = colliders_.size();
  colliders_.push_back(collider);
  linksPending_ = true;
}

template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T* item) {
  std::size_t i = item->entry_.listIndex;
  list[i] = list.back();
  list[i]->entry_.listIndex = i;
  list.pop_back();
}

void PhysicsWorld::Unregister(Rigidbody* body) {
  if (body->entry_.inWorld) Leave(*body->body_, body->entry_);
  if (Collider* c = body->collider_) {
    c->rigidbody_ = nullptr;
    c->linked_ = false;
    linksPending_ = true;
    c->ApplySurface(*c->staticObject_);
  }
  SwapRemove(bodies_, body);
  StartAfreshWhenEmpty();
}

void PhysicsWorld::Unregister(Collider* collider) {
  if (collider->entry_.inWorld) Leave(*collider->staticObject_, collider->entry_);
  if (Rigidbody* body = collider->rigidbody_) {
    // The body must not touch the shape again; it comes back shapeless next step.
    if (body->entry_.inWorld) Leave(*body->body_, body->entry_);
    body->collider_ = nullptr;
    body->UseShapeOf(nullptr);
    body->massDirty_ = true;
    // A spare collider on the object takes over in the next step.
    body->linked_ = false;
    linksPending_ = true;
  }
  SwapRemove(colliders_, collider);
  StartAfreshWhenEmpty();
}

void PhysicsWorld::StartAfreshWhenEmpty() {
  // Bullet's pair order depends on every object it has seen; a new scene in an empty
  // world then plays exactly like the same scene in a new process.
  if (bodies_.empty() && colliders_.empty()) StartAfresh();
}

void PhysicsWorld::Reinsert(Rigidbody& body) {
  if (!body.entry_.inWorld) return;
  Remove(*world_, *body.body_, body.entry_);
  Insert(*world_, *body.body_, body.entry_, body.entry_.layer);
}

void PhysicsWorld::Enter(btCollisionObject& object, BodyEntry& entry, int layer) {
  // A fresh id: whatever this object touched before it left starts over.
  object.setUserIndex(nextId_++);
  Insert(*world_, object, entry, layer);
}

void PhysicsWorld::Leave(btCollisionObject& object, BodyEntry& entry) {
  WakeNeighbours(object);
  Remove(*world_, object, entry);
}

void PhysicsWorld::WakeNeighbours(const btCollisionObject& object) {
  struct Wake : btBroadphaseAabbCallback {
    const btCollisionObject* self = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (o != self && !o->isStaticOrKinematicObject()) o->activate();
      return true;
    }
  } wake;
  wake.self = &object;
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy) return;
  const btVector3 slack(0.1f, 0.1f, 0.1f);
  broadphase_->aabbTest(proxy->m_aabbMin - slack, proxy->m_aabbMax + slack, wake);
}

void PhysicsWorld::Link(Rigidbody& body) {
  body.linked_ = true;
  body.entry_.CopyObjectState(*body.gameObject());
  if (body.collider_) return;
  Collider* c = body.gameObject()->GetComponent<Collider>();
  if (!c || c->rigidbody_) return;
  if (c->entry_.inWorld) Leave(*c->staticObject_, c->entry_);
  if (body.entry_.inWorld) Leave(*body.body_, body.entry_);
  c->rigidbody_ = &body;
  c->linked_ = true;
  c->spare_ = false;
  body.collider_ = c;
}

void PhysicsWorld::Link(Collider& collider) {
  collider.linked_ = true;
  collider.entry_.CopyObjectState(*collider.gameObject());
  if (collider.rigidbody_) return;
  Rigidbody* body = collider.gameObject()->GetComponent<Rigidbody>();
  if (!body) return;
  if (!body->collider_) Link(*body);
  if (body->collider_ == &collider) return;
  // One shape per body: a second collider waits until the first one is gone.
  collider.spare_ = true;
  Log::Warning("\"" + collider.gameObject()->name() +
               "\": a Rigidbody uses one collider; the extra one is ignored while the first exists");
}

void PhysicsWorld::SyncCollider(Collider& c) {
  // Most static colliders stand still for a whole match: with their transform, tree, size and
  // state as at the last step there is nothing to bring over.
  const std::uint64_t stamp = c.transform()->PoseStamp();
  const BodyEntry& last = c.entry_;
  if (stamp == last.syncedStamp && last.inWorld && !c.shapeDirty_ && !c.spare_ && c.enabled_ && last.objectActive &&
      !last.needsReinsert && last.layer == last.objectLayer) {
    return;
  }
  bool shapeChanged = c.UpdateShape();
  if (c.spare_) {
    if (c.entry_.inWorld) Leave(*c.staticObject_, c.entry_);
    return;
  }
  btCollisionObject& object = *c.staticObject_;
  BodyEntry& entry = c.entry_;
  if (!c.enabled_ || !entry.objectActive) {
    if (entry.inWorld) Leave(object, entry);
    return;
  }
  Transform* t = c.transform();
  Vector3 p = t->position();
  Quaternion q = t->rotation();
  bool moved = shapeChanged || !entry.inWorld || p != entry.syncedPosition || q != entry.syncedRotation;
  if (moved) {
    if (entry.inWorld) WakeNeighbours(object);
    object.setWorldTransform(BulletPose(c.ShapeMiddle(p, q), q));
    entry.syncedPosition = p;
    entry.syncedRotation = q;
  }
  if (!entry.inWorld) {
    Enter(object, entry, entry.objectLayer);
  } else if (entry.needsReinsert || entry.layer != entry.objectLayer) {
    Remove(*world_, object, entry);
    Insert(*world_, object, entry, entry.objectLayer);
  } else if (moved) {
    world_->updateSingleAabb(&object);
  }
  entry.syncedStamp = stamp;
}

void PhysicsWorld::SyncBody(Rigidbody& rb) {
  btRigidBody& body = *rb.body_;
  BodyEntry& entry = rb.entry_;
  if (!entry.objectActive || (rb.collider_ && !rb.collider_->enabled_)) {
    if (entry.inWorld) Leave(body, entry);
    return;
  }
  // A carried collider's shape only matters while its body is in the world.
  if (rb.collider_ && rb.collider_->UpdateShape()) rb.massDirty_ = true;
  if (rb.UseShapeOf(rb.collider_)) rb.massDirty_ = true;
  // A new size or centre: the pose is placed again and a sleeping body wakes to it.
  const bool reshaped = rb.massDirty_;
  if (reshaped) rb.ApplyMass();

  Transform* t = rb.transform();
  Vector3 p = t->position();
  Quaternion q = t->rotation();
  bool moved = reshaped || p != entry.syncedPosition || q != entry.syncedRotation;
  if (rb.pendingPosition_) p = *rb.pendingPosition_;
  if (rb.pendingRotation_) q = *rb.pendingRotation_;
  moved = moved || rb.pendingPosition_ || rb.pendingRotation_;
  bool entering = !entry.inWorld;
  if (moved || entering) {
    btTransform pose = BulletPose(rb.collider_ ? rb.collider_->ShapeMiddle(p, q) : p, q);
    // A kinematic body sweeps to its new pose (read from its motion state) during the step;
    // anything else jumps there, and Bullet reads no other body's motion state.
    if (rb.isKinematic_) rb.motionState_->setWorldTransform(pose);
    if (!rb.isKinematic_ || entering) {
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
    }
    body.activate();
    entry.syncedPosition = t->position();
    entry.syncedRotation = t->rotation();
  }
  if (entering) {
    Enter(body, entry, entry.objectLayer);
  } else if (entry.needsReinsert || entry.layer != entry.objectLayer) {
    entry.layer = entry.objectLayer;
    Reinsert(rb);
  }
  entry.stepStartVelocity = FromBullet(body.getLinearVelocity());
}

void PhysicsWorld::Synchronize() {
  // Linking leaves every registered object linked; only a newcomer or a lost partner
  // calls for another pass.
  if (linksPending_) {
    linksPending_ = false;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
      if (!colliders_[i]->linked_) Link(*colliders_[i]);
    }
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
      if (!bodies_[i]->linked_) Link(*bodies_[i]);
    }
  }
  for (Collider* c : colliders_) {
    if (!c->rigidbody_) SyncCollider(*c);
  }
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    PrefetchAhead(bodies_, i);
    SyncBody(*bodies_[i]);
  }
}

void PhysicsWorld::PrefetchAhead(const std::vector<Rigidbody*>& bodies, std::size_t i) {
  constexpr std::size_t kAhead = 4;
  if (i + 2 * kAhead < bodies.size()) __builtin_prefetch(&bodies[i + 2 * kAhead]->entry_);
  if (i + kAhead < bodies.size()) {
    const Rigidbody& rb = *bodies[i + kAhead];
    __builtin_prefetch(rb.transform());
    __builtin_prefetch(&rb.body_->getWorldTransform());
    __builtin_prefetch(&rb.body_->getLinearVelocity());
    if (rb.collider_) __builtin_prefetch(&rb.collider_->entry_);
  }
}

void PhysicsWorld::FixedStep(float seconds) {
  Synchronize();
  world_->stepSimulation(seconds, 1, seconds);
  WriteBack();
  CollectBegins();
  Deliver();
}

void PhysicsWorld::WriteBack() {
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    PrefetchAhead(bodies_, i);
    Rigidbody* rb = bodies_[i];
    BodyEntry& entry = rb->entry_;
    if (!entry.inWorld) continue;
    Transform* t = rb->transform();
    const Vector3 leftPosition = t->position();
    const Quaternion leftRotation = t->rotation();
    if (rb->isKinematic_) {
      if (rb->pendingPosition_) t->SetPosition(*rb->pendingPosition_);
      if (rb->pendingRotation_) t->SetRotation(*rb->pendingRotation_);
    } else {
      const btTransform& pose = rb->body_->getWorldTransform();
      Quaternion q = rb->RotationOf(pose.getBasis());
      Vector3 p = FromBullet(pose.getOrigin());
      if (Collider* c = rb->collider_) p = c->ObjectPlace(p, q);
      t->SetPosition(p);
      t->SetRotation(q);
    }
    rb->pendingPosition_.reset();
    rb->pendingRotation_.reset();
    t->MarkStepFrom(leftPosition, leftRotation);
    entry.syncedPosition = t->position();
    entry.syncedRotation = t->rotation();
  }
}

void PhysicsWorld::CollectBegins() {
  ++stepIndex_;
  auto stepStartVelocity = [](const btCollisionObject* object) {
    const Rigidbody* body = static_cast<const Collider*>(object->getUserPointer())->attachedRigidbody();
    return body ? body->entry_.stepStartVelocity : Vector3::zero();
  };
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // Bullet's body order is arbitrary; a is always the one with the smaller id.
    const bool swap = o0->getUserIndex() > o1->getUserIndex();
    const btCollisionObject* a = swap ? o1 : o0;
    const btCollisionObject* b = swap ? o0 : o1;
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a->getUserIndex())) << 32) |
                              static_cast<std::uint32_t>(b->getUserIndex());
    PairState& state = PairAt(key);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    state.hasPoints = true;
    if (state.touching) continue;
    // A point counts once it touches or pushes; points inside the margin alone do not.
    bool begins = false;
    for (int j = 0; j < points && !begins; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      begins = pt.getDistance() <= 0 || pt.getAppliedImpulse() > 0;
    }
    if (!begins) continue;
    state.touching = true;

    Begin& e = begins_.emplace_back();
    e.key = key;
    e.a = static_cast<Collider*>(a->getUserPointer());
    e.b = static_cast<Collider*>(b->getUserPointer());
    e.trigger = !a->hasContactResponse() || !b->hasContactResponse();
    e.relativeVelocity = stepStartVelocity(b) - stepStartVelocity(a);
    e.firstContact = beginContacts_.size();
    e.contactCount = static_cast<std::size_t>(points);
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // Bullet's normal points from body 1 towards body 0.
      Vector3 normal = FromBullet(pt.m_normalWorldOnB);
      beginContacts_.push_back({FromBullet((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                                swap ? -normal : normal, pt.getDistance()});
    }
  }
}

PhysicsWorld::PairState& PhysicsWorld::PairAt(std::uint64_t key) {
  // Kept at most half full, counting the entries of pairs gone since.
  if (2 * (pairsUsed_ + 1) > pairs_.size()) {
    std::size_t live = 0;
    for (const PairState& p : pairs_) live += p.key && p.seenStep + 1 >= stepIndex_;
    RebuildPairs(std::max<std::size_t>(64, std::bit_ceil(4 * (live + 1))));
  }
  const std::size_t mask = pairs_.size() - 1;
  std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  while (pairs_[i].key && pairs_[i].key != key) i = (i + 1) & mask;
  PairState& state = pairs_[i];
  if (!state.key) {
    state = {key, 0, false, false};
    ++pairsUsed_;
  }
  if (state.seenStep != stepIndex_) {
    // A pair whose manifold was gone last step has separated; an empty manifold ended the
    // touch too.
    if (state.seenStep + 1 != stepIndex_ || !state.hasPoints) state.touching = false;
    state.seenStep = stepIndex_;
    state.hasPoints = false;
  }
  return state;
}

void PhysicsWorld::RebuildPairs(std::size_t capacity) {
  std::vector<PairState> old(capacity);
  old.swap(pairs_);
  pairsUsed_ = 0;
  const std::size_t mask = capacity - 1;
  for (const PairState& p : old) {
    // Only this step's and the last step's pairs still count.
    if (!p.key || p.seenStep + 1 < stepIndex_) continue;
    std::size_t i = static_cast<std::size_t>((p.key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (pairs_[i].key) i = (i + 1) & mask;
    pairs_[i] = p;
    ++pairsUsed_;
  }
}

void PhysicsWorld::Deliver() {
  if (begins_.empty()) return;
  delivering_.swap(begins_);
  deliveringContacts_.swap(beginContacts_);
  std::sort(delivering_.begin(), delivering_.end(), [](const Begin& x, const Begin& y) { return x.key < y.key; });
  for (const Begin& e : delivering_) {
    DeliverTo(e, e.a, e.b, false);
    DeliverTo(e, e.b, e.a, true);
  }
  delivering_.clear();
  deliveringContacts_.clear();
}

void PhysicsWorld::DeliverTo(const Begin& e, const Ref<Collider>& self, const Ref<Collider>& other, bool flip) {
  // Any callback may destroy, hide or disable either side; check again before each one.
  auto stillTouching = [&] {
    return self && other && self->enabled() && other->enabled() && self->gameObject()->activeInHierarchy() &&
           other->gameObject()->activeInHierarchy();
  };
  if (!stillTouching()) return;
  // The receivers and contacts reuse the buffers of the last delivery, taken out while in
  // use: many hits a step, and no allocation for each.
  std::vector<Ref<Behaviour>> receivers = std::move(receivers_);
  receivers.clear();
  self->gameObject()->AppendComponents<Behaviour>(receivers);

  Collision collision;
  collision.contacts = std::move(contacts_);
  collision.contacts.clear();
  if (!e.trigger) {
    const auto first = deliveringContacts_.begin() + static_cast<std::ptrdiff_t>(e.firstContact);
    collision.contacts.assign(first, first + static_cast<std::ptrdiff_t>(e.contactCount));
    if (flip) {
      for (ContactPoint& c : collision.contacts) c.normal = -c.normal;
    }
    collision.relativeVelocity = flip ? -e.relativeVelocity : e.relativeVelocity;
  }
  for (const Ref<Behaviour>& receiver : receivers) {
    if (!stillTouching()) break;
    if (!receiver) continue;
    if (e.trigger) {
      receiver->OnTriggerEnter(*other);
    } else {
      collision.collider = other.get();
      collision.gameObject = other->gameObject();
      collision.transform = other->transform();
      collision.rigidbody = other->attachedRigidbody();
      receiver->OnCollisionEnter(collision);
    }
  }
  receivers.clear();
  receivers_ = std::move(receivers);
  contacts_ = std::move(collision.contacts);
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
  world_->setGravity(ToBullet(gravity));
  // Bullet only updates awake bodies; sleeping and kinematic ones get it here.
  for (Rigidbody* rb : bodies_) rb->SetUseGravity(rb->useGravity_);
}

void PhysicsWorld::RefilterAll() {
  for (Rigidbody* rb : bodies_) rb->entry_.needsReinsert = true;
  for (Collider* c : colliders_) c->entry_.needsReinsert = true;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, unsigned layerMask, RaycastHit& hit) {
  Vector3 dir = direction.Normalized();
  if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
  Synchronize();
  world_->updateAabbs();
  // Bullet needs a finite end point; far beyond any table.
  const float length = std::min(maxDistance, 1e5f);
  struct Closest : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    unsigned mask = 0;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return o->getUserPointer() && (mask & (1u << (o->getUserIndex2() & 31)));
    }
  };
  btVector3 from = ToBullet(origin);
  btVector3 to = ToBullet(origin + dir * length);
  Closest result(from, to);
  result.mask = layerMask;
  world_->rayTest(from, to, result);
  if (!result.hasHit()) return false;
  auto* c = static_cast<Collider*>(result.m_collisionObject->getUserPointer());
  hit.point = FromBullet(result.m_hitPointWorld);
  hit.normal = FromBullet(result.m_hitNormalWorld).Normalized();
  hit.distance = result.m_closestHitFraction * length;
  hit.collider = c;
  hit.rigidbody = c->attachedRigidbody();
  hit.transform = c->transform();
  return true;
}
