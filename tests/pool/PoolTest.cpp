/*
 * Exercises named object pools through Spawn and Despawn: reuse, separation by pool name and
 * template, and recovery once pooled objects are destroyed. A test component writes its hooks to a
 * shared journal and the ball builder counts its calls, so a test can tell a reused object from a
 * new one by pointer, hooks or build count. Both records are file-wide and are reset before each
 * test. The tests name the pool afresh on each call, so what it remembers has to outlast a single
 * Pool object.
 */
#include "platform/pool/Pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace {
std::vector<std::string> journal;

// Notes its hooks with where its object stands at that moment.
class Ball : public Behaviour {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }

 private:
  // Reads the position while the hook runs, so an entry shows whether the object was moved before
  // or after it. The casts drop fractions, which keeps entries exact to compare: x = 1, y = 2, z =
  // 3 gives "Awake 1,2,3".
  void Note(const char* hook) {
    const Vector3 p = transform()->position();
    journal.push_back(std::string(hook) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                      std::to_string(static_cast<int>(p.y)) + "," + std::to_string(static_cast<int>(p.z)));
  }
};

int HooksNamed(const std::string& hook) {
  int n = 0;
  // rfind with start 0 can match only at the front, making this a prefix test that adds 1 or 0.
  // The added space stops a hook name from matching a longer one.
  for (const std::string& entry : journal) n += entry.rfind(hook + " ", 0) == 0;
  return n;
}

int builds = 0;
GameObject* BuildBall() {
  ++builds;
  GameObject* ball = GameObject::Create("Ball");
  ball->AddComponent<Ball>();
  return ball;
}
// Has no Ball component and leaves the build counter alone, so bombs show up in neither record.
GameObject* BuildBomb() { return GameObject::Create("Bomb"); }

class PoolTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    journal.clear();
    builds = 0;
  }
};
}  // namespace

TEST_F(PoolTest, SpawnBuildsTheTemplateAndPlacesItBeforeItWakes) {
  const Quaternion turned = Quaternion::Euler(0, 90, 0);
  GameObject* ball = Pool("Bullets").Spawn(BuildBall, {1, 2, 3}, turned);
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->name(), "Ball");
  EXPECT_TRUE(ball->activeSelf());
  EXPECT_EQ(ball->transform()->position(), (Vector3{1, 2, 3}));
  EXPECT_NEAR(ball->transform()->eulerAngles().y, 90.0f, 1e-3f);
  // BuildBall adds the component before Spawn gets the object back, yet Awake must already see
  // 1,2,3. Hooks that ran before placement would record another position.
  EXPECT_EQ(journal, (std::vector<std::string>{"Awake 1,2,3", "OnEnable 1,2,3"}));
}

TEST_F(PoolTest, ADespawnedObjectIsHiddenAndReusedWithItsEnableHooks) {
  GameObject* first = Pool("Bullets").Spawn(BuildBall, {1, 0, 0}, {});
  Pool("Bullets").Despawn(first);
  EXPECT_FALSE(first->activeSelf());

  GameObject* again = Pool("Bullets").Spawn(BuildBall, {5, 0, 7}, {});
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform()->position(), (Vector3{5, 0, 7}));
  EXPECT_EQ(builds, 1);
  // Reuse brings no second Awake. OnDisable still sees the old 1,0,0 and the next OnEnable sees
  // 5,0,7, so the move happens while the object is inactive.
  EXPECT_EQ(journal, (std::vector<std::string>{"Awake 1,0,0", "OnEnable 1,0,0", "OnDisable 1,0,0", "OnEnable 5,0,7"}));
}

TEST_F(PoolTest, ObjectsInUseAreNeverHandedOutTwice) {
  GameObject* a = Pool("Bullets").Spawn(BuildBall, {}, {});
  GameObject* b = Pool("Bullets").Spawn(BuildBall, {}, {});
  GameObject* c = Pool("Bullets").Spawn(BuildBall, {}, {});
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_NE(a, c);
  Pool("Bullets").Despawn(b);
  // With a and c still in use, b is the one object at rest, so this fourth spawn returns it and
  // the count stays at 3.
  EXPECT_EQ(Pool("Bullets").Spawn(BuildBall, {}, {}), b);
  EXPECT_EQ(builds, 3);
}

TEST_F(PoolTest, PoolsAndTemplatesDoNotShareObjects) {
  GameObject* ball = Pool("Bullets").Spawn(BuildBall, {}, {});
  Pool("Bullets").Despawn(ball);

  // Another template in the same pool, and the same template in another pool, build anew.
  GameObject* bomb = Pool("Bullets").Spawn(BuildBomb, {}, {});
  EXPECT_NE(bomb, ball);
  EXPECT_EQ(bomb->name(), "Bomb");
  GameObject* other = Pool("Sparks").Spawn(BuildBall, {}, {});
  EXPECT_NE(other, ball);

  // Lambdas are templates too, each its own.
  auto red = [] { return GameObject::Create("Red"); };
  auto blue = [] { return GameObject::Create("Blue"); };
  GameObject* r = Pool("Paint").Spawn(red, {}, {});
  Pool("Paint").Despawn(r);
  // The red object is at rest in this pool now, and blue must not receive it even though both
  // lambdas have the same signature.
  EXPECT_EQ(Pool("Paint").Spawn(blue, {}, {})->name(), "Blue");
  EXPECT_EQ(Pool("Paint").Spawn(red, {}, {}), r);
}

TEST_F(PoolTest, DespawnTwiceIsHarmlessAndForeignObjectsAreLeftAlone) {
  GameObject* ball = Pool("Bullets").Spawn(BuildBall, {}, {});
  Pool("Bullets").Despawn(ball);
  Pool("Bullets").Despawn(ball);
  EXPECT_EQ(HooksNamed("OnDisable"), 1);
  // Handed out once only, although it was despawned twice.
  EXPECT_EQ(Pool("Bullets").Spawn(BuildBall, {}, {}), ball);
  // Had the second Despawn stored the ball again, this call would return it while it is already in
  // use.
  EXPECT_NE(Pool("Bullets").Spawn(BuildBall, {}, {}), ball);

  Log::Capture log;
  GameObject* stray = GameObject::Create("Stray");
  Pool("Bullets").Despawn(stray);
  Pool("Sparks").Despawn(ball);
  Pool("Bullets").Despawn(nullptr);
  EXPECT_TRUE(stray->activeSelf());
  EXPECT_TRUE(ball->activeSelf());
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "Pool \"Bullets\": 'Stray' was not spawned by this pool"));
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "Pool \"Sparks\": 'Ball' was not spawned by this pool"));
  // Three Despawn calls give two warnings, so the null one is silent. The capture starts after the
  // double despawn above, which is therefore not counted here.
  EXPECT_EQ(log.Entries().size(), 2u);
}

TEST_F(PoolTest, DestroyedObjectsAreForgottenAfterASceneLoad) {
  SceneManager::Register("Arena", [] {});
  GameObject* resting = Pool("Bullets").Spawn(BuildBall, {}, {});
  Pool("Bullets").Spawn(BuildBall, {}, {});  // still flying when the scene goes
  Pool("Bullets").Despawn(resting);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Arena"));

  Log::Capture log;
  GameObject* fresh = Pool("Bullets").Spawn(BuildBall, {2, 0, 0}, {});
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeSelf());
  // Two builds before the load plus this one: the resting ball went with the old scene and cannot
  // be reused.
  EXPECT_EQ(builds, 3);
  Pool("Bullets").Despawn(fresh);
  EXPECT_EQ(Pool("Bullets").Spawn(BuildBall, {}, {}), fresh);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PoolTest, AnObjectDestroyedWhileDespawnedIsNotHandedOut) {
  GameObject* ball = Pool("Bullets").Spawn(BuildBall, {}, {});
  Pool("Bullets").Despawn(ball);
  DestroyImmediate(ball);
  GameObject* fresh = Pool("Bullets").Spawn(BuildBall, {}, {});
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeSelf());
  // Checks the count rather than comparing pointers, because a new object may be given the
  // destroyed one's address.
  EXPECT_EQ(builds, 2);
}

TEST_F(PoolTest, ATemplateThatBuildsNothingIsAnErrorNotACrash) {
  Log::Capture log;
  EXPECT_EQ(Pool("Bullets").Spawn([]() -> GameObject* { return nullptr; }, {}, {}), nullptr);
  // A default-constructed template fails like one that returns null: a null result and the same
  // error, hence the count of 2.
  EXPECT_EQ(Pool("Bullets").Spawn(Pool::Template{}, {}, {}), nullptr);
  EXPECT_EQ(log.Count(Log::Level::Error, "Pool \"Bullets\": the template built no object"), 2);
}
