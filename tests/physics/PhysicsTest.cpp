/*
 * Builds small scenes, advances them in fixed steps and checks where bodies end up and which
 * contact and trigger begins their behaviours hear. The fixture's factories give each object they
 * make a collider and a Recorder, and a Rigidbody when it should move under physics; a test then
 * calls Steps and reads the Recorder's lists, which keep growing through the test. Object pointers
 * are plain and must not be used once their object is destroyed, so tests that destroy things in
 * callbacks hold a Ref or write to a local variable. Parameterised suites run one scene over a
 * table of cases. Tests that build several scenes in one body reset the engine before each of
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

namespace {

// Writes down every contact and trigger begin its object receives.
class Recorder : public Behaviour {
 public:
  // Names are stored as strings, so the record can still be read after the other object has been
  // destroyed.
  std::vector<std::string> contacts;
  std::vector<std::string> triggers;
  // Filled in the same call as contacts, so the same index in both lists means the same begin. It
  // keeps the points, normals and velocities that a name alone would lose.
  std::vector<Collision> collisions;
  void OnCollisionEnter(const Collision& c) override {
    contacts.push_back(c.gameObject->name());
    collisions.push_back(c);
  }
  void OnTriggerEnter(Collider& other) override { triggers.push_back(other.gameObject()->name()); }
};

// Destroys the other object the moment it touches it.
class Destroyer : public Behaviour {
 public:
  // The other object goes away while the step's callbacks are still being delivered, which is the
  // situation the callback tests need.
  void OnCollisionEnter(const Collision& c) override { DestroyImmediate(c.gameObject); }
};

// Gives the tests their scene vocabulary. Unit cubes and default balls reach 0.5 from their
// centre, so one resting on the floor has Y at 0.5 and a cube stacked on a cube has Y at 1.5.
class PhysicsTest : public TestWorld {
 protected:
  // One fixed step per frame.
  void Steps(int n) { RunFrames(n, Time::fixedDeltaTime); }

  // Without a Rigidbody the collider is static: it stops others but physics does not move it. The
  // Recorder still hears begins, because a moving partner is enough for a contact.
  static GameObject* Static(const std::string& name, Vector3 position, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    go->AddComponent<Recorder>();
    return go;
  }
  // A 20 x 20 floor whose top face is at y = 0.
  static GameObject* Floor() { return Static("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
  // Adding a Rigidbody is all that turns the static box into a falling one, so it also inherits
  // the Recorder.
  static GameObject* Box(const std::string& name, Vector3 position, Vector3 size = Vector3::one()) {
    GameObject* go = Static(name, position, size);
    go->AddComponent<Rigidbody>();
    return go;
  }
  // The Recorder goes on here, before anything a test adds later, so it has already written the
  // name down when a later behaviour destroys one of the two objects.
  static GameObject* Ball(const std::string& name, Vector3 position, float radius = 0.5f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    go->AddComponent<Rigidbody>();
    go->AddComponent<Recorder>();
    return go;
  }
  // Dereferences without a check: the object must still exist and carry a Recorder. Objects
  // assembled by hand from GameObject::Create have none unless the test adds it.
  static Recorder& Heard(GameObject* go) { return *go->GetComponent<Recorder>(); }
  static Rigidbody& Body(GameObject* go) { return *go->GetComponent<Rigidbody>(); }
  static float Y(GameObject* go) { return go->transform()->position().y; }
};

using Names = std::vector<std::string>;

// Lower starts with 0.5 m to fall and Upper with 1 m, so Lower meets the floor first and Upper
// afterwards. That fixes the order of names in Lower's list.
TEST_F(PhysicsTest, RestingBodiesBeginEachContactExactlyOnce) {
  GameObject* floor = Floor();
  GameObject* lower = Box("Lower", {0, 1, 0});
  GameObject* upper = Box("Upper", {0, 2.5f, 0});
  Steps(250);  // long enough to settle and fall asleep

  EXPECT_NEAR(Y(lower), 0.5f, 0.05f);
  EXPECT_NEAR(Y(upper), 1.5f, 0.05f);
  EXPECT_EQ(Heard(floor).contacts, Names{"Lower"});
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Heard(lower).contacts, (Names{"Floor", "Upper"}));
  EXPECT_EQ(Heard(upper).contacts, Names{"Lower"});
  // Contacts between solid colliders must arrive as collisions and not as triggers as well.
  EXPECT_TRUE(Heard(lower).triggers.empty());
}

TEST_F(PhysicsTest, SeparatingAndTouchingAgainBeginsAgain) {
  GameObject* floor = Floor();
  GameObject* box = Box("Box", {0, 1, 0});
  Steps(150);
  // One begin in 150 steps shows that lying on the floor does not repeat it, and gives the count
  // that the lift is compared with.
  ASSERT_EQ(Heard(box).contacts.size(), 1u);

  box->transform()->SetPosition({0, 3, 0});
  // Five steps are 0.1 s, in which the box drops only about 6 cm. It must still be high up with no
  // new begin, so the lift itself reports nothing.
  Steps(5);
  EXPECT_GT(Y(box), 2.5f) << "the lifted box is falling again";
  EXPECT_EQ(Heard(box).contacts.size(), 1u);
  Steps(100);
  EXPECT_NEAR(Y(box), 0.5f, 0.05f);
  // The second begin comes from the second landing, which requires the old pair to have been
  // forgotten when the box was lifted off.
  EXPECT_EQ(Heard(box).contacts, (Names{"Floor", "Floor"}));
  EXPECT_EQ(Heard(floor).contacts, (Names{"Box", "Box"}));
}

// Enough pairs that the world's table of pairs grows while a hundred of them touch.
TEST_F(PhysicsTest, ManyRestingPairsBeginOnceAndAgainAfterALift) {
  constexpr int kBoxes = 100;
  // Lays the boxes out in ten columns and ten rows, 2 m apart. For i = 37 the column is 7 and the
  // row 3, giving x = 5 and z = -3. Unit boxes keep a 1 m gap, so neighbours do not touch, and the
  // outermost end at 9.5, inside the floor's edge at 10.
  auto place = [](int i, float y) {
    return Vector3(-9 + 2.0f * static_cast<float>(i % 10), y, -9 + 2.0f * static_cast<float>(i / 10));
  };
  GameObject* floor = Floor();
  std::vector<GameObject*> lower, upper;
  for (int i = 0; i < kBoxes; ++i) lower.push_back(Box("Lower" + std::to_string(i), place(i, 1)));
  // The first hundred pairs must be touching before the next hundred are added, so that the later
  // ones join a table already in use.
  Steps(100);
  ASSERT_EQ(Heard(floor).contacts.size(), static_cast<std::size_t>(kBoxes));
  for (int i = 0; i < kBoxes; ++i) upper.push_back(Box("Upper" + std::to_string(i), place(i, 2.5f)));
  Steps(100);
  // Still one begin per lower box: new pairs arriving must not make the resting floor pairs begin
  // afresh.
  EXPECT_EQ(Heard(floor).contacts.size(), static_cast<std::size_t>(kBoxes));
  for (int i = 0; i < kBoxes; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Heard(lower[i]).contacts, (Names{"Floor", "Upper" + std::to_string(i)}));
    EXPECT_EQ(Heard(upper[i]).contacts, Names{"Lower" + std::to_string(i)});
  }

  // Lifted apart and dropped: every pair separates and begins once more.
  for (int i = 0; i < kBoxes; ++i) {
    // At heights 3 and 6 a lower box is clear of the floor and 2 m of air separates it from its
    // upper box, so both pairs end. Lower has the shorter fall and lands first, which repeats the
    // order Floor, then Upper.
    lower[i]->transform()->SetPosition(place(i, 3));
    upper[i]->transform()->SetPosition(place(i, 6));
  }
  Steps(200);
  EXPECT_EQ(Heard(floor).contacts.size(), static_cast<std::size_t>(2 * kBoxes));
  for (int i = 0; i < kBoxes; ++i) {
    SCOPED_TRACE(i);
    const std::string other = "Upper" + std::to_string(i);
    EXPECT_EQ(Heard(lower[i]).contacts, (Names{"Floor", other, "Floor", other}));
    EXPECT_NEAR(Y(upper[i]), 1.5f, 0.05f);
  }
}

// The material's first number is friction and its second is bounciness. Both colliders get a
// bounciness of 1, so the ball keeps nearly all its speed at each landing.
TEST_F(PhysicsTest, BouncyBallBeginsOncePerBounce) {
  GameObject* floor = Floor();
  floor->GetComponent<Collider>()->SetMaterial({0.6f, 1.0f});
  GameObject* ball = Ball("Ball", {0, 3, 0});
  ball->GetComponent<Collider>()->SetMaterial({0.6f, 1.0f});

  float highestAfterFirstBounce = 0;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    // Heights count only once a contact was heard; otherwise the starting height of 3 would
    // satisfy the check without a bounce.
    if (!Heard(ball).contacts.empty()) highestAfterFirstBounce = std::max(highestAfterFirstBounce, Y(ball));
  }
  // It rises back close to where it fell from, and each landing is one begin.
  EXPECT_GT(highestAfterFirstBounce, 2.5f);
  // The centre falls 2.5 m, which takes about 0.71 s, and a full bounce up and down takes about
  // 1.43 s. Landings at roughly 0.71 s and 2.14 s both fit into the 3 s that are run.
  EXPECT_GE(Heard(ball).contacts.size(), 2u);
  EXPECT_EQ(Heard(ball).contacts.size(), Heard(floor).contacts.size());
}

// Same drop as the bouncy ball but with the default material on both sides, so it covers the
// default bounciness. The limit of 0.6 leaves 0.1 above the resting height of 0.5.
TEST_F(PhysicsTest, DeadBallDoesNotBounce) {
  Floor();
  GameObject* ball = Ball("Ball", {0, 3, 0});
  float highestAfterLanding = 0;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    if (!Heard(ball).contacts.empty()) highestAfterLanding = std::max(highestAfterLanding, Y(ball));
  }
  EXPECT_LT(highestAfterLanding, 0.6f);
  EXPECT_EQ(Heard(ball).contacts.size(), 1u);
}

TEST_F(PhysicsTest, ContactReportsTheOtherObjectPointsNormalsAndImpactVelocity) {
  GameObject* floor = Floor();
  GameObject* box = Box("Box", {0, 2, 0});
  Steps(100);
  // These checks guard the index 0 used below, since an empty list would be read out of bounds.
  ASSERT_EQ(Heard(box).collisions.size(), 1u);
  ASSERT_EQ(Heard(floor).collisions.size(), 1u);

  const Collision& onBox = Heard(box).collisions[0];
  EXPECT_EQ(onBox.gameObject, floor);
  EXPECT_EQ(onBox.transform, floor->transform());
  EXPECT_EQ(onBox.collider, floor->GetComponent<Collider>());
  // The floor is a static collider without a Rigidbody, so there is none to report.
  EXPECT_EQ(onBox.rigidbody, nullptr);
  // Without a point the loop below would pass without checking anything.
  ASSERT_GT(onBox.contactCount(), 0);
  for (const ContactPoint& p : onBox.contacts) {
    EXPECT_NEAR(p.point.y, 0.0f, 0.1f);
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "points from the floor towards the box";
    // The box reaches 0.5 to either side of x = 0; 0.05 is the allowance.
    EXPECT_LE(std::fabs(p.point.x), 0.55f);
  }
  // The box came down at about sqrt(2 g h) = 6.3 m/s; seen from the box the floor comes up.
  EXPECT_GT(onBox.relativeVelocity.y, 5.0f);

  // The same contact from the other side: the normal and the relative velocity both change sign,
  // and the box does have a Rigidbody to report.
  const Collision& onFloor = Heard(floor).collisions[0];
  EXPECT_EQ(onFloor.gameObject, box);
  EXPECT_EQ(onFloor.rigidbody, &Body(box));
  EXPECT_NEAR(onFloor.GetContact(0).normal.y, -1.0f, 1e-3f);
  EXPECT_LT(onFloor.relativeVelocity.y, -5.0f);
}

// The pusher's front face starts at x = -2.5 and the ball's near side at -0.5, so the pusher needs
// about 20 of its 40 steps of 0.1 m to arrive. The rest of the way it has to wake the ball and
// drive it.
TEST_F(PhysicsTest, KinematicPushBeginsAContactAndMovesTheOther) {
  GameObject* ball = Ball("Ball", {0, 0.5f, 0});
  Body(ball).SetUseGravity(false);
  GameObject* pusher = Box("Pusher", {-3, 0.5f, 0});
  Body(pusher).SetKinematic(true);
  Steps(60);  // the ball falls asleep while nothing touches it

  for (int i = 0; i < 40; ++i) {
    // The target is computed from the current position, so each move must have taken effect in the
    // step before it for the forty moves to add up to 4 m, from -3 to 1.
    Body(pusher).MovePosition(pusher->transform()->position() + Vector3{0.1f, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-4f);
  EXPECT_GT(ball->transform()->position().x, 1.4f) << "pushed ahead of the pusher";
  EXPECT_EQ(Heard(ball).contacts, Names{"Pusher"});
  EXPECT_EQ(Heard(pusher).contacts, Names{"Ball"});
}

// The zone spans y = 4.5 to 5.5. Both balls start level at 8, but Reference falls at x = 50, far
// outside the zone, and serves as the measure for an undisturbed fall.
TEST_F(PhysicsTest, TriggerReportsOverlapAndNeverPushes) {
  GameObject* zone = Static("Zone", {0, 5, 0}, {4, 1, 4});
  zone->GetComponent<Collider>()->SetTrigger(true);
  GameObject* through = Ball("Through", {0, 8, 0});
  GameObject* reference = Ball("Reference", {50, 8, 0});
  Steps(60);

  EXPECT_EQ(Heard(zone).triggers, Names{"Through"});
  EXPECT_EQ(Heard(through).triggers, Names{"Zone"});
  EXPECT_TRUE(Heard(zone).contacts.empty());
  EXPECT_TRUE(Heard(through).contacts.empty());
  // Falls exactly like a ball that met nothing.
  EXPECT_LT(Y(through), 4.0f);
  EXPECT_FLOAT_EQ(Y(through), Y(reference));
  EXPECT_FLOAT_EQ(Body(through).velocity().y, Body(reference).velocity().y);
}

// At 25 m/s the shot moves 0.5 m per step, while the stretch in which it overlaps the target is
// about 1.4 m long, so it cannot skip over it between two steps. Thirty steps carry it 15 m, from
// -4 to about 11.
TEST_F(PhysicsTest, MovingTriggerPassesThroughABodyWithoutMovingIt) {
  GameObject* target = Box("Target", {0, 1, 0});
  Body(target).SetUseGravity(false);
  GameObject* shot = Ball("Shot", {-4, 1, 0}, 0.2f);
  shot->GetComponent<Collider>()->SetTrigger(true);
  Body(shot).SetUseGravity(false);
  for (int i = 0; i < 30; ++i) {
    Body(shot).SetVelocity({25, 0, 0});
    Steps(1);
  }
  EXPECT_GT(shot->transform()->position().x, 5.0f);
  EXPECT_EQ(Heard(shot).triggers, Names{"Target"});
  EXPECT_EQ(Heard(target).triggers, Names{"Shot"});
  // Compared exactly and not within a tolerance, so that even a tiny push on the target fails the
  // test.
  EXPECT_EQ(target->transform()->position(), (Vector3{0, 1, 0}));
  EXPECT_EQ(Body(target).velocity(), Vector3::zero());
}

// Neither object moves during this test, so a begin can come only from switching the zone on.
TEST_F(PhysicsTest, EnablingATriggerAroundABodyReportsItOncePerEnable) {
  GameObject* ball = Ball("Ball", {0, 1, 0});
  Body(ball).SetUseGravity(false);
  GameObject* blast = GameObject::Create("Blast");
  SphereCollider* zone = blast->AddComponent<SphereCollider>();
  zone->SetRadius(3);
  zone->SetTrigger(true);
  // Switched off before the first step, so the zone has never overlapped anything when the ten
  // quiet steps run.
  zone->SetEnabled(false);
  blast->AddComponent<Recorder>();
  Steps(10);
  EXPECT_TRUE(Heard(blast).triggers.empty());

  zone->SetEnabled(true);
  Steps(10);
  EXPECT_EQ(Heard(blast).triggers, Names{"Ball"});
  zone->SetEnabled(false);
  // Steps run while the zone is off, so the world sees the overlap end before the zone returns.
  Steps(2);
  zone->SetEnabled(true);
  Steps(2);
  EXPECT_EQ(Heard(blast).triggers, (Names{"Ball", "Ball"}));
  EXPECT_EQ(Heard(ball).triggers, (Names{"Blast", "Blast"}));
}

// One row of the layer suite: when the two layers start to ignore each other, if at all, and
// whether the box ends up below the floor.
struct LayerCase {
  const char* name;
  bool ignoreFromStart;
  bool ignoreWhileResting;
  bool fallsThrough;
  // googletest finds this overload and prints the case by its name instead of dumping its bytes.
  friend void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }
};

class LayerMatrixTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

// The first 60 steps let the box land if it can; the second 60 show whether a change made under a
// resting box takes hold.
TEST_P(LayerMatrixTest, IgnoredLayersPassThrough) {
  const LayerCase& c = GetParam();
  GameObject* floor = Floor();
  floor->SetLayer(9);
  GameObject* box = Box("Box", {0, 1, 0});
  box->SetLayer(8);
  if (c.ignoreFromStart) Physics::IgnoreLayerCollision(8, 9, true);
  Steps(60);
  // The layers are passed in the opposite order to the query below, so this also checks that the
  // setting belongs to the pair and not to a direction.
  if (c.ignoreWhileResting) Physics::IgnoreLayerCollision(9, 8, true);
  EXPECT_EQ(Physics::GetIgnoreLayerCollision(8, 9), c.ignoreFromStart || c.ignoreWhileResting);
  Steps(60);

  if (c.fallsThrough) {
    EXPECT_LT(Y(box), -2.0f);
  } else {
    EXPECT_NEAR(Y(box), 0.5f, 0.05f);
  }
  // A box that rested before its layer was ignored has heard the floor once. One ignored from the
  // start has heard nothing.
  EXPECT_EQ(Heard(box).contacts.size(), c.ignoreFromStart ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Physics, LayerMatrixTest,
                         ::testing::Values(LayerCase{"Colliding", false, false, false},
                                           LayerCase{"IgnoredFromStart", true, false, true},
                                           LayerCase{"IgnoredWhileResting", false, true, true}),
                         CaseName());

// Ignoring 8 with 10 must leave 8 with 9 alone: the setting concerns one pair of layers and not
// everything on layer 8.
TEST_F(PhysicsTest, OtherLayerPairsStillCollide) {
  Physics::IgnoreLayerCollision(8, 10, true);
  GameObject* floor = Floor();
  floor->SetLayer(9);
  GameObject* box = Box("Box", {0, 1, 0});
  box->SetLayer(8);
  Steps(60);
  EXPECT_NEAR(Y(box), 0.5f, 0.05f);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
}

// Here the ignore table stays as it is and the object's layer changes, so a pair already touching
// must be judged again after SetLayer.
TEST_F(PhysicsTest, AnObjectMovedToAnIgnoredLayerWhileRestingFallsThrough) {
  Physics::IgnoreLayerCollision(10, 9, true);
  GameObject* floor = Floor();
  floor->SetLayer(9);
  GameObject* box = Box("Box", {0, 1, 0});
  box->SetLayer(8);
  Steps(60);
  ASSERT_NEAR(Y(box), 0.5f, 0.05f);
  box->SetLayer(10);
  Steps(60);
  EXPECT_LT(Y(box), -2.0f);
}

struct RemovalCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*remove)(GameObject* platform);
  friend void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }
};

class PlatformRemovalTest : public PhysicsTest, public ::testing::WithParamInterface<RemovalCase> {};

// A box sleeps on a platform above the floor; once the platform is gone it falls through
// where the platform was and lands on the floor, with no further word from the platform.
TEST_P(PlatformRemovalTest, BoxFallsThroughWhereThePlatformWas) {
  Floor();
  GameObject* platform = Static("Platform", {0, 2.5f, 0}, {2, 1, 2});
  GameObject* box = Box("Box", {0, 3.6f, 0});
  Steps(200);
  ASSERT_NEAR(Y(box), 3.5f, 0.05f);
  ASSERT_EQ(Heard(box).contacts, Names{"Platform"});

  GetParam().remove(platform);
  Steps(100);
  EXPECT_NEAR(Y(box), 0.5f, 0.05f);
  // A second "Platform" would mean that the removed collider was met again on the way down.
  EXPECT_EQ(Heard(box).contacts, (Names{"Platform", "Floor"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PlatformRemovalTest,
    ::testing::Values(
        RemovalCase{"DestroyImmediate", [](GameObject* p) { DestroyImmediate(p); }},
        RemovalCase{"DestroyAtEndOfFrame", [](GameObject* p) { Destroy(p); }},
        RemovalCase{"DestroyColliderOnly", [](GameObject* p) { DestroyImmediate(p->GetComponent<Collider>()); }},
        RemovalCase{"Deactivated", [](GameObject* p) { p->SetActive(false); }},
        RemovalCase{"ColliderDisabled", [](GameObject* p) { p->GetComponent<Collider>()->SetEnabled(false); }},
        RemovalCase{"MovedAway",
                    [](GameObject* p) {
                      // The platform now spans x = 9 to 11 at the same height, out of the way of a
                      // box that reaches only 0.5 from x = 0.
                      p->transform()->SetPosition({10, 2.5f, 0});
                    }}),
    CaseName());

// Unlike the platform cases, the support destroyed here is itself a dynamic body. Both boxes start
// exactly at their resting heights, so Upper touches Lower from the outset and later drops 1 m.
TEST_F(PhysicsTest, DestroyedBodyLeavesTheWorldAtOnce) {
  Floor();
  GameObject* lower = Box("Lower", {0, 0.5f, 0});
  GameObject* upper = Box("Upper", {0, 1.5f, 0});
  Steps(150);
  ASSERT_NEAR(Y(upper), 1.5f, 0.05f);

  DestroyImmediate(lower);
  Steps(60);
  EXPECT_NEAR(Y(upper), 0.5f, 0.05f);
  EXPECT_EQ(Heard(upper).contacts, (Names{"Lower", "Floor"}));
}

TEST_F(PhysicsTest, ReactivatedObjectTouchesAgain) {
  GameObject* floor = Floor();
  GameObject* box = Box("Box", {0, 0.5f, 0});
  Steps(20);
  Vector3 restingAt = box->transform()->position();
  box->SetActive(false);
  Steps(5);
  EXPECT_EQ(box->transform()->position(), restingAt) << "an inactive body stays where it was";
  box->SetActive(true);
  Steps(5);
  // Read from the floor, which stayed active throughout. Deactivating the box has to end the pair,
  // or its return would not count as a new begin.
  EXPECT_EQ(Heard(floor).contacts, (Names{"Box", "Box"}));
}

// The balls' surfaces are 3 m apart and close at 10 m/s, so they meet after about 0.3 s, well
// within the 40 steps.
TEST_F(PhysicsTest, CallbackDestroyingTheOtherObjectIsSafe) {
  GameObject* hunter = Ball("Hunter", {-2, 5, 0});
  hunter->AddComponent<Destroyer>();
  GameObject* prey = Ball("Prey", {2, 5, 0});
  Body(hunter).SetUseGravity(false);
  Body(prey).SetUseGravity(false);
  Body(hunter).SetVelocity({5, 0, 0});
  Body(prey).SetVelocity({-5, 0, 0});
  // A Ref tests false once its object is destroyed, so the test can ask about the prey without
  // touching a dead pointer.
  Ref<GameObject> preyRef(prey);
  Steps(40);

  EXPECT_FALSE(preyRef);
  EXPECT_EQ(Heard(hunter).contacts, Names{"Prey"});
  // The world carries on without the prey.
  Body(hunter).SetVelocity({5, 0, 0});
  Steps(40);
  EXPECT_GT(hunter->transform()->position().x, 2.0f);
  EXPECT_EQ(Heard(hunter).contacts, Names{"Prey"});
}

TEST_F(PhysicsTest, CallbackDestroyingItsOwnObjectIsSafe) {
  class SelfDestroyer : public Behaviour {
   public:
    // Destroys the object whose behaviours are being called at that moment, so delivery must not
    // go on to the next one on it.
    void OnCollisionEnter(const Collision&) override { DestroyImmediate(gameObject()); }
  };
  // Sits after the destroyer on the same object, so it must never be called.
  class Witness : public Behaviour {
   public:
    // Points to a local of the test, because the Witness itself is destroyed together with its
    // box.
    bool* heard = nullptr;
    void OnCollisionEnter(const Collision&) override { *heard = true; }
  };
  bool heard = false;
  Floor();
  // Five boxes at x = -4, -2, 0, 2 and 4 start at the same height, so their landings and the
  // destruction that follows crowd together.
  for (int i = 0; i < 5; ++i) {
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({static_cast<float>(i) * 2 - 4, 1, 0});
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>();
    box->AddComponent<SelfDestroyer>();
    box->AddComponent<Witness>()->heard = &heard;
  }
  Steps(60);
  // An empty result proves that each of the five landed and destroyed itself; without it the check
  // on the Witness could pass with nothing having happened.
  EXPECT_EQ(World::Get().FindObjectsOfType<Rigidbody>().size(), 0u);
  EXPECT_FALSE(heard);
}

// What the first behaviour on the hunter does when the hunter meets the prey; a second
// behaviour after it on the hunter, and the prey's own, may then hear nothing at all.
struct EarlierCallbackCase {
  const char* name;
  void (*act)(GameObject* hunter, GameObject* prey);
  // Whether the Witness, which comes after the acting behaviour on the hunter, is still told.
  bool laterBehaviourHears;
  // Looked at only if the prey still exists after the run.
  bool preyHears;
  friend void PrintTo(const EarlierCallbackCase& c, std::ostream* os) { *os << c.name; }
};

class EarlierCallbackTest : public PhysicsTest, public ::testing::WithParamInterface<EarlierCallbackCase> {};

// The hunter is made first, so it hears first. Every case leaves the world stepping on.
TEST_P(EarlierCallbackTest, LaterCallbacksOnlyHearWhatStillTouches) {
  class Actor : public Behaviour {
   public:
    void (*act)(GameObject*, GameObject*) = nullptr;
    void OnCollisionEnter(const Collision& c) override { act(gameObject(), c.gameObject); }
  };
  class Witness : public Behaviour {
   public:
    std::vector<std::string>* heard = nullptr;
    void OnCollisionEnter(const Collision& c) override { heard->push_back(c.gameObject->name()); }
  };
  // Put together by hand because Ball would place a Recorder ahead of the Actor, and here the
  // Actor must be the first behaviour to hear.
  GameObject* hunter = GameObject::Create("Hunter");
  hunter->transform()->SetPosition({-2, 5, 0});
  hunter->AddComponent<SphereCollider>()->SetRadius(0.5f);
  hunter->AddComponent<Rigidbody>();
  hunter->AddComponent<Actor>()->act = GetParam().act;
  Names laterHeard;
  // Has to stay the last behaviour added: the DestroysTheLaterBehaviour case finds it as the back
  // of the hunter's behaviour list.
  hunter->AddComponent<Witness>()->heard = &laterHeard;
  GameObject* prey = Ball("Prey", {2, 5, 0});
  Ref<GameObject> preyRef(prey);
  Body(hunter).SetUseGravity(false);
  Body(prey).SetUseGravity(false);
  Body(hunter).SetVelocity({5, 0, 0});
  Body(prey).SetVelocity({-5, 0, 0});
  Steps(40);

  EXPECT_EQ(laterHeard, GetParam().laterBehaviourHears ? Names{"Prey"} : Names{});
  // Where the action destroyed the prey, its Recorder is gone too and must not be read.
  if (preyRef) {
    EXPECT_EQ(Heard(prey).contacts, GetParam().preyHears ? Names{"Hunter"} : Names{});
  }
  // Nothing is checked afterwards; the world just has to survive stepping after whatever the
  // action removed.
  Steps(40);
}

// Destroying, deactivating or disabling one side ends the pair, so neither listener is told. Where
// both colliders stay in place the prey still hears, and the Witness hears if it exists.
INSTANTIATE_TEST_SUITE_P(
    Physics, EarlierCallbackTest,
    ::testing::Values(
        EarlierCallbackCase{"DestroysTheOther", [](GameObject*, GameObject* prey) { DestroyImmediate(prey); }, false,
                            false},
        EarlierCallbackCase{"DestroysItsOwnObject", [](GameObject* hunter, GameObject*) { DestroyImmediate(hunter); },
                            false, false},
        EarlierCallbackCase{"DeactivatesItsOwnObject",
                            [](GameObject* hunter, GameObject*) { hunter->SetActive(false); }, false, false},
        EarlierCallbackCase{"DisablesTheOthersCollider",
                            [](GameObject*, GameObject* prey) { prey->GetComponent<Collider>()->SetEnabled(false); },
                            false, false},
        EarlierCallbackCase{"DeactivatesTheOther", [](GameObject*, GameObject* prey) { prey->SetActive(false); }, false,
                            false},
        // The pair still touches: the prey hears it, the destroyed behaviour does not.
        EarlierCallbackCase{
            "DestroysTheLaterBehaviour",
            [](GameObject* hunter, GameObject*) { DestroyImmediate(hunter->GetComponents<Behaviour>().back()); }, false,
            true},
        EarlierCallbackCase{"DoesNothing", [](GameObject*, GameObject*) {}, true, true}),
    CaseName());

// Begins found in one step reach the behaviours pair by pair in the order the objects were
// made, whatever order Bullet found them in: a zone switched on over boxes resting all over
// the floor meets them all in one step, in the order of Bullet's tree.
TEST_F(PhysicsTest, BeginsOfOneStepArriveInTheOrderTheObjectsWereMade) {
  Floor();
  Names made;
  for (int i = 0; i < 24; ++i) {
    // 7 and 24 share no factor, so the 24 boxes fill 24 different slots in a scattered order: 0,
    // 7, 14, 21, 4 and so on. Position therefore gives no hint of the order in which they were
    // made.
    const int slot = (i * 7) % 24;
    made.push_back("Box" + std::to_string(i));
    // Six columns and four rows, 2 m apart. Slot 7 is column 1, row 1, which gives x = -3 and z =
    // -1.
    Box(made.back(), {static_cast<float>(slot % 6) * 2 - 5, 0.5f, static_cast<float>(slot / 6) * 2 - 3});
  }
  Steps(30);
  // The zone reaches from y = -1 to 3 and overlaps the floor too. The floor is missing from the
  // expected names because a static trigger does not meet a static collider.
  GameObject* zone = Static("Zone", {0, 1, 0}, {20, 4, 20});
  zone->GetComponent<Collider>()->SetTrigger(true);
  Steps(2);
  EXPECT_EQ(Heard(zone).triggers, made);
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  float mass;
  Vector3 force;
  // The velocity after one fixed step, starting from rest without gravity.
  Vector3 expectedVelocity;
  friend void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }
};

class AddForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(AddForceTest, ChangesVelocityInTheNextStep) {
  const ForceCase& c = GetParam();
  GameObject* ball = Ball("Ball", {0, 5, 0});
  Body(ball).SetUseGravity(false);
  // Runs a step first, so mass and force are changed on a body that has already been stepped.
  Steps(1);
  Body(ball).SetMass(c.mass);
  Body(ball).AddForce(c.force, c.mode);
  EXPECT_EQ(Body(ball).velocity(), Vector3::zero()) << "nothing happens before the step";
  Steps(1);
  Vector3 v = Body(ball).velocity();
  EXPECT_NEAR(v.x, c.expectedVelocity.x, 1e-4f);
  EXPECT_NEAR(v.y, c.expectedVelocity.y, 1e-4f);
  EXPECT_NEAR(v.z, c.expectedVelocity.z, 1e-4f);
  Steps(1);
  // A force that was still applied in the second step would show here: the first case would read 4
  // instead of 2.
  EXPECT_NEAR(Body(ball).velocity().x, c.expectedVelocity.x, 1e-4f) << "forces last one step";
}

// A fixed step is 0.02 s. Force divides by mass and multiplies by the step: 1200 / 4 * 0.02 = 6.
// Impulse only divides by mass: 5 / 2.5 = 2. Acceleration only multiplies by the step: 50 * 0.02 =
// 1. VelocityChange is added as it is.
INSTANTIATE_TEST_SUITE_P(
    Physics, AddForceTest,
    ::testing::Values(ForceCase{"ForceUnitMass", ForceMode::Force, 1, {100, 0, 0}, {2, 0, 0}},
                      ForceCase{"ForceHeavy", ForceMode::Force, 4, {1200, 0, 0}, {6, 0, 0}},
                      ForceCase{"ImpulseUnitMass", ForceMode::Impulse, 1, {3, 0, 4}, {3, 0, 4}},
                      ForceCase{"ImpulseHeavy", ForceMode::Impulse, 2.5f, {5, 0, 0}, {2, 0, 0}},
                      ForceCase{"VelocityChangeIgnoresMass", ForceMode::VelocityChange, 7, {0, 0, -3}, {0, 0, -3}},
                      ForceCase{"AccelerationIgnoresMass", ForceMode::Acceleration, 7, {50, 0, 0}, {1, 0, 0}}),
    CaseName());

TEST_F(PhysicsTest, HeavierBodyLosesLessSpeedInAHeadOnHit) {
  // Resets the engine on each call, so the second run does not meet the first run's balls. The 3 m
  // between the surfaces close at 8 m/s in about 0.4 s, and the 0.8 s that are run also cover the
  // time after the hit.
  auto run = [this](float massRight) {
    Engine::Get().Reset();
    GameObject* left = Ball("Left", {-2, 5, 0});
    GameObject* right = Ball("Right", {2, 5, 0});
    Body(left).SetUseGravity(false);
    Body(right).SetUseGravity(false);
    Steps(1);
    Body(right).SetMass(massRight);
    Body(left).SetVelocity({4, 0, 0});
    Body(right).SetVelocity({-4, 0, 0});
    Steps(40);
    return Body(right).velocity().x;
  };
  // Without bounce equal masses stop each other; three times the mass keeps (4 - 12) / 4.
  EXPECT_NEAR(run(1.0f), 0.0f, 0.3f);
  EXPECT_NEAR(run(3.0f), -2.0f, 0.3f);
}

TEST_F(PhysicsTest, KinematicToggleStopsAndRestoresPhysics) {
  GameObject* floor = Floor();
  GameObject* box = Box("Box", {0, 5, 0});
  // The box is already falling when it is frozen, so the zero velocity checked below has to come
  // from the switch to kinematic.
  Steps(10);
  Body(box).SetKinematic(true);
  EXPECT_TRUE(Body(box).isKinematic());
  float heldAt = Y(box);
  Body(box).AddForce({0, -1000, 0}, ForceMode::Impulse);
  Steps(30);
  EXPECT_EQ(Y(box), heldAt) << "kinematic bodies ignore gravity and forces";
  EXPECT_EQ(Body(box).velocity(), Vector3::zero());

  box->transform()->SetPosition({3, 4, 0});
  Steps(1);
  EXPECT_EQ(box->transform()->position(), (Vector3{3, 4, 0})) << "it follows its Transform";

  Body(box).SetKinematic(false);
  Steps(100);
  // The fall starts at the held height of 4, not at the original 5, and at x = 3, where the
  // Transform had put the box.
  EXPECT_NEAR(Y(box), 0.5f, 0.05f);
  EXPECT_NEAR(box->transform()->position().x, 3.0f, 0.05f);
  EXPECT_EQ(Heard(floor).contacts, Names{"Box"});
  Body(box).AddForce({0, 0, 5}, ForceMode::VelocityChange);
  Steps(1);
  // The limit is below the 5 that was added because the box stands on the floor and friction may
  // take some of it within the step.
  EXPECT_GT(Body(box).velocity().z, 4.0f) << "dynamic again, forces work";
}

// The switch is made before the body has ever been stepped, so there must be no first step in
// which it falls. Hence the exact comparison.
TEST_F(PhysicsTest, KinematicBodyMadeBeforeItsFirstStepStaysPut) {
  GameObject* box = Box("Box", {1, 2, 3});
  Body(box).SetKinematic(true);
  Steps(20);
  EXPECT_EQ(box->transform()->position(), (Vector3{1, 2, 3}));
}

TEST_F(PhysicsTest, RotationLockedToTheVerticalAxis) {
  Floor();
  GameObject* top = GameObject::Create("Top");
  top->transform()->SetPosition({0, 0.5f, 0});
  top->AddComponent<CylinderCollider>();
  Rigidbody* body = top->AddComponent<Rigidbody>();
  body->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  body->SetAngularVelocity({3, 2, 5});
  // Locked axes are dropped as soon as the velocity is set, before a step has run: of (3, 2, 5)
  // only the turn about Y remains.
  EXPECT_EQ(body->angularVelocity(), (Vector3{0, 2, 0}));

  // A ball hits the top high on its side, which would tip a free cylinder over.
  GameObject* ball = Ball("Ball", {-3, 0.95f, 0}, 0.3f);
  Body(ball).SetUseGravity(false);
  Body(ball).SetMass(5);
  Body(ball).SetVelocity({8, 0, 0});
  Steps(60);

  Vector3 up = top->transform()->up();
  EXPECT_NEAR(up.y, 1.0f, 1e-4f);
  EXPECT_GT(top->transform()->position().x, 0.5f) << "it was knocked away";
  EXPECT_NEAR(Y(top), 0.5f, 0.02f);
  EXPECT_NE(top->transform()->rotation(), Quaternion::identity()) << "it still turns about Y";
}

TEST_F(PhysicsTest, FixedStepsFollowTheTimeScale) {
  struct Case {
    float scale;
    float expectedX;
  };
  for (const Case& c : {Case{0.0f, 0.0f}, Case{0.5f, 0.5f}, Case{1.0f, 1.0f}, Case{2.0f, 2.0f}}) {
    Engine::Get().Reset();
    GameObject* ball = Ball("Ball", {0, 5, 0});
    Body(ball).SetVelocity({1, 0, 0});
    Time::SetTimeScale(c.scale);
    RunFrames(60);  // one second of frames
    // The ball covers 0.02 m per fixed step at 1 m/s, so the tolerance allows for one step more or
    // less. At scale 2, 60 frames hold about 100 steps and the ball covers 2 m.
    EXPECT_NEAR(ball->transform()->position().x, c.expectedX, 0.021f) << "time scale " << c.scale;
    if (c.scale == 0) {
      EXPECT_EQ(Y(ball), 5.0f) << "nothing falls while time stands still";
    }
  }
}

TEST_F(PhysicsTest, VelocitySetEveryStepDrivesTheBody) {
  class Driver : public Behaviour {
   public:
    // Written in FixedUpdate so that the speed is renewed for each physics step, and read from the
    // Transform, so the body flies wherever it faces.
    void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity(transform()->forward() * 5); }
  };
  GameObject* ball = Ball("Ball", {0, 5, 0});
  Body(ball).SetUseGravity(false);
  ball->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  ball->AddComponent<Driver>();
  RunSeconds(1);
  Vector3 p = ball->transform()->position();
  // Turned 90 degrees about Y, forward points along +X. One second at 5 m/s is 5 m, and the
  // tolerance is a little more than the 0.1 m of a single step.
  EXPECT_NEAR(p.x, 5.0f, 0.11f);
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, ScaledObjectsCollideAtTheirScaledSize) {
  Floor();
  GameObject* ball = Ball("Ball", {0, 0.5f, 0});
  GameObject* cylinder = GameObject::Create("Cylinder");
  cylinder->transform()->SetPosition({3, 0.5f, 0});
  cylinder->AddComponent<CylinderCollider>();
  cylinder->AddComponent<Rigidbody>();
  GameObject* capsule = GameObject::Create("Capsule");
  capsule->transform()->SetPosition({-3, 1, 0});
  capsule->AddComponent<CapsuleCollider>();
  // A capsule standing on its round end would topple, and its height would then no longer show its
  // length.
  capsule->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
  Steps(50);
  EXPECT_NEAR(Y(ball), 0.5f, 0.02f);
  EXPECT_NEAR(Y(cylinder), 0.5f, 0.02f);
  EXPECT_NEAR(Y(capsule), 1.0f, 0.02f);

  // Growing about the centre leaves the lower part of each shape inside the floor. The steps that
  // follow must push it out until the centre rests at twice its former height.
  for (GameObject* go : {ball, cylinder, capsule}) go->transform()->SetLocalScale({2, 2, 2});
  Steps(50);
  EXPECT_NEAR(Y(ball), 1.0f, 0.03f);
  EXPECT_NEAR(Y(cylinder), 1.0f, 0.03f);
  EXPECT_NEAR(Y(capsule), 2.0f, 0.03f);

  // The radius is in local units: 1 at a scale of 2 gives a ball of radius 2, which rests with its
  // centre at 2.
  ball->GetComponent<SphereCollider>()->SetRadius(1);
  Steps(50);
  EXPECT_NEAR(Y(ball), 2.0f, 0.03f);
}

TEST_F(PhysicsTest, ColliderCentreOffsetsTheShape) {
  Floor();
  GameObject* box = Box("Box", {0, 3, 0});
  // The unit box now spans 0 to 1 above the object's origin instead of -0.5 to 0.5.
  box->GetComponent<Collider>()->SetCenter({0, 0.5f, 0});
  Steps(100);
  // The shape's bottom is at the object's origin.
  EXPECT_NEAR(Y(box), 0.0f, 0.03f);
}

TEST_F(PhysicsTest, RigidbodyAddedAfterItsColliderMovesIt) {
  Floor();
  GameObject* go = GameObject::Create("Late");
  go->transform()->SetPosition({0, 2, 0});
  go->AddComponent<BoxCollider>();
  // The collider takes part as a static one first, so the Rigidbody added below has to convert it
  // and not just create a new body.
  Steps(5);
  EXPECT_EQ(Y(go), 2.0f) << "a static collider stays";
  go->AddComponent<Rigidbody>();
  Steps(80);
  EXPECT_NEAR(Y(go), 0.5f, 0.05f);
}

TEST_F(PhysicsTest, SecondColliderWaitsUntilTheFirstIsGone) {
  Floor();
  GameObject* go = Box("Box", {0, 0.5f, 0});
  SphereCollider* spare = go->AddComponent<SphereCollider>();
  // With radius 1.5 the ball would hold the object at 1.5, while the box holds it at 0.5, so the
  // height tells which collider is in use.
  spare->SetRadius(1.5f);
  Log::Capture capture;
  Steps(30);
  EXPECT_NEAR(Y(go), 0.5f, 0.05f) << "stands on its box, the ball is ignored";
  // Thirty steps, one entry: the warning must not be repeated each step.
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].level, Log::Level::Warning);
  EXPECT_TRUE(capture.AnyContaining("\"Box\": a Rigidbody uses one collider"));

  // The spare takes over while its lower 1 m is inside the floor, so the object has to be lifted
  // from 0.5 to 1.5.
  DestroyImmediate(go->GetComponent<BoxCollider>());
  Steps(60);
  EXPECT_NEAR(Y(go), 1.5f, 0.05f) << "now it rests on the ball";
  EXPECT_EQ(spare->attachedRigidbody(), &Body(go));
}

TEST_F(PhysicsTest, SameSceneTwiceTellsTheSameStory) {
  auto play = [this] {
    Engine::Get().Reset();
    Floor();
    std::vector<GameObject*> balls;
    for (int i = 0; i < 12; ++i) {
      // Three layers of four balls, close enough to run into each other. Ball 7 starts at (1.3,
      // 1.7, 0.3) with velocity (2, 0, -0.5).
      GameObject* ball =
          Ball("Ball" + std::to_string(i), {static_cast<float>(i % 4) * 1.1f - 2,
                                            0.5f + static_cast<float>(i / 4) * 1.2f, static_cast<float>(i % 3) * 0.3f});
      Body(ball).SetVelocity({static_cast<float>((i * 7) % 5) - 2, 0, static_cast<float>((i * 3) % 4) - 1.5f});
      balls.push_back(ball);
    }
    Steps(120);
    std::vector<float> story;
    for (GameObject* ball : balls) {
      Vector3 p = ball->transform()->position();
      // Adds the position, the number of begins and one contact coordinate per begin, so a
      // difference on the way shows up even if the balls come to rest alike.
      story.insert(story.end(), {p.x, p.y, p.z, static_cast<float>(Heard(ball).contacts.size())});
      for (const Collision& c : Heard(ball).collisions) story.push_back(c.GetContact(0).point.x);
    }
    return story;
  };
  std::vector<float> first = play();
  // Compares floats exactly: the two runs must agree to the last bit and not just closely.
  EXPECT_EQ(play(), first);
}

struct PairKindCase {
  const char* name;
  bool moverHasBody;  // kinematic Rigidbody, else a static collider moved by its Transform
  bool moverIsTrigger;
  bool targetHasBody;  // kinematic Rigidbody, else a static collider
  // True when the mover is a trigger and at least one of the two objects has a Rigidbody, no
  // matter which.
  bool expectTrigger;
  friend void PrintTo(const PairKindCase& c, std::ostream* os) { *os << c.name; }
};

class PairKindTest : public PhysicsTest, public ::testing::WithParamInterface<PairKindCase> {};

// Objects that do not move under physics only meet through a trigger carried by a body.
TEST_P(PairKindTest, OnlyTriggersOnBodiesMeetThingsThatPhysicsDoesNotMove) {
  const PairKindCase& c = GetParam();
  GameObject* target = Static("Target", {0, 1, 0}, Vector3::one());
  // Made kinematic at once, so the target does not start to fall.
  if (c.targetHasBody) target->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* mover = Static("Mover", {-3, 1, 0}, Vector3::one());
  mover->GetComponent<Collider>()->SetTrigger(c.moverIsTrigger);
  if (c.moverHasBody) mover->AddComponent<Rigidbody>()->SetKinematic(true);
  // Thirty moves of 0.1 m bring the mover from x = -3 onto the target at 0. The unit boxes begin
  // to overlap after about 20 of them and stay overlapped, so one begin is the most that is right.
  for (int i = 0; i < 30; ++i) {
    mover->transform()->Translate({0.1f, 0, 0});
    Steps(1);
  }
  EXPECT_EQ(Heard(mover).triggers.size(), c.expectTrigger ? 1u : 0u);
  EXPECT_EQ(Heard(target).triggers.size(), c.expectTrigger ? 1u : 0u);
  EXPECT_TRUE(Heard(mover).contacts.empty());
  EXPECT_TRUE(Heard(target).contacts.empty());
  EXPECT_EQ(target->transform()->position(), (Vector3{0, 1, 0}));
}

INSTANTIATE_TEST_SUITE_P(Physics, PairKindTest,
                         ::testing::Values(PairKindCase{"KinematicIntoStatic", true, false, false, false},
                                           PairKindCase{"KinematicIntoKinematic", true, false, true, false},
                                           PairKindCase{"KinematicTriggerOverStatic", true, true, false, true},
                                           PairKindCase{"StaticTriggerOverKinematic", false, true, true, true},
                                           PairKindCase{"StaticTriggerOverStatic", false, true, false, false}),
                         CaseName());

TEST_F(PhysicsTest, FrozenBodyInAPocketDoesNotTouchItAgain) {
  GameObject* pocket = Static("Out", {0, -0.5f, 0}, {4, 1, 4});
  GameObject* box = Box("Box", {0, 0.5f, 0});
  Steps(20);
  ASSERT_EQ(Heard(pocket).contacts, Names{"Box"});
  // Two objects that physics does not move have no contact with each other, so switching the
  // resting box over must not report the floor a second time.
  Body(box).SetKinematic(true);
  Steps(60);
  EXPECT_EQ(Heard(pocket).contacts, Names{"Box"});
}

TEST_F(PhysicsTest, DragAndFrictionSlowBodiesDown) {
  struct Case {
    const char* name;
    float drag;
    float friction;
    bool onFloor;
    float expectedSpeed;
    float tolerance;
  };
  // One second of sliding or flying at 4 m/s.
  for (const Case& c :
       {Case{"no drag in the air", 0, 0, false, 4.0f, 1e-4f},
        Case{"drag 1 in the air", 1, 0, false, 4.0f * std::pow(1.02f, -50.0f), 1e-3f},
        Case{"frictionless floor", 0, 0, true, 4.0f, 1e-3f}, Case{"rough floor", 0, 1, true, 0.0f, 1e-3f}}) {
    Engine::Get().Reset();
    GameObject* floor = Floor();
    floor->GetComponent<Collider>()->SetMaterial({c.friction, 0});
    GameObject* box = Box("Box", {0, c.onFloor ? 0.5f : 5.0f, 0});
    box->GetComponent<Collider>()->SetMaterial({c.friction, 0});
    // In the air gravity is off, so the magnitude measured at the end is the sliding speed alone,
    // without any falling speed.
    Body(box).SetUseGravity(c.onFloor);
    Body(box).SetDrag(c.drag);
    // Friction pulls at the bottom of the box and could tip it; with rotation frozen it can only
    // slide.
    Body(box).SetConstraints(RigidbodyConstraints::FreezeRotation);
    Steps(5);
    Body(box).SetVelocity({4, 0, 0});
    Steps(50);
    EXPECT_NEAR(Body(box).velocity().Magnitude(), c.expectedSpeed, c.tolerance) << c.name;
  }
}

TEST_F(PhysicsTest, GravityCanChange) {
  GameObject* ball = Ball("Ball", {0, 5, 0});
  // Set before the first step, so not one step runs with the default gravity and the height must
  // match exactly.
  Physics::SetGravity({0, 0, 0});
  Steps(20);
  EXPECT_EQ(Y(ball), 5.0f);
  Physics::SetGravity({0, 9.81f, 0});
  Steps(20);
  // With gravity pointing up, 20 steps lift the ball by about 0.8 m.
  EXPECT_GT(Y(ball), 5.5f);
}

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
  GameObject* floor = Floor();
  GameObject* box = Static("Box", {0, 2, 0}, {1, 1, 1});
  box->SetLayer(4);
  RaycastHit hit;
  // No step has run since the objects were made, so the query itself must know about them. The
  // box's top is at 2.5, which is 7.5 below the ray's start.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.transform, box->transform());
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

  // The mask has all bits set but bit 4, so the ray passes through the box and goes on to the
  // floor.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, ~(1u << 4)));
  EXPECT_EQ(hit.collider, floor->GetComponent<Collider>());
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  // Five metres end at y = 5, well above the box, so the length limit alone causes the miss.
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 5));
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 1, 0}, hit));
}

// A static collider that stood still for steps is followed again by whatever moves it: a
// change of its own or of any transform above it, in place, turn, scale or parent.
TEST_F(PhysicsTest, AStaticColliderThatStoodStillFollowsAnyChangeOfItsOwnOrOfItsParents) {
  struct Case {
    const char* name;
    void (*move)(Transform& self, Transform& parent, Transform& elsewhere);
  };
  const Case cases[] = {
      {"its position",
       [](Transform& self, Transform&, Transform&) {
         // In each case the box must end up under the ray at x = 6, here by moving it there in
         // world space.
         self.SetPosition({6, 0, 0});
       }},
      {"its local position",
       [](Transform& self, Transform&, Transform&) {
         // The parent stands at the world origin without turn or scale, so local 6 is also world
         // 6.
         self.SetLocalPosition({6, 0, 0});
       }},
      {"the parent's position",
       [](Transform&, Transform& parent, Transform&) {
         parent.SetPosition({6, 0, 0});
       }},
      {"the grandparent's turn",
       [](Transform&, Transform& parent, Transform&) { parent.parent()->SetRotation(Quaternion::Euler(0, 180, 0)); }},
      {"the parent's scale",
       [](Transform&, Transform& parent, Transform&) {
         // The centre stays at 0 but the box becomes 14 wide and spans -7 to 7, so the ray at x =
         // 6 meets it.
         parent.SetLocalScale({14, 1, 1});
       }},
      {"a new parent", [](Transform& self, Transform&, Transform& elsewhere) { self.SetParent(&elsewhere, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Get().Reset();
    // The box stands at the origin, half a table from its grandparent.
    GameObject* grandparent = GameObject::Create("Grandparent");
    // With the grandparent at 3 and the parent 3 to its left, the box is at 0. Half a turn about Y
    // swings the parent to the other side: 3 + 3 = 6.
    grandparent->transform()->SetPosition({3, 0, 0});
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetParent(grandparent->transform(), false);
    parent->transform()->SetLocalPosition({-3, 0, 0});
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    // Placed at 6 because a box attached here with its local position of zero kept lands exactly
    // there.
    elsewhere->transform()->SetPosition({6, 0, 0});
    GameObject* box = Static("Box", {0, 0, 0}, {1, 1, 1});
    box->transform()->SetParent(parent->transform(), false);
    Steps(3);
    RaycastHit hit;
    // Confirms that x = 6 is empty and x = 0 is occupied beforehand, so the hit below can come
    // only from the change.
    ASSERT_FALSE(Physics::Raycast({6, 10, 0}, {0, -1, 0}, hit));
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    c.move(*box->transform(), *parent->transform(), *elsewhere->transform());
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({6, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.transform, box->transform());
  }
}

}  // namespace
