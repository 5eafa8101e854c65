/*
 * Checks the life of objects and behaviours: when each hook runs, in what order, and when handles
 * to destroyed things turn empty. Most tests attach Probe behaviours that write to one shared
 * journal, step the world with RunFrames and compare the journal with an exact list. The number
 * after the @ is the frame count at the time of the hook, so hooks called between frames carry the
 * number of the last frame run. Tests often clear the journal once the start-up hooks have passed,
 * to compare only what follows.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "tests/engine/Probe.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

namespace {

class ObjectLifecycleTest : public TestWorld {
 protected:
  // Probes append to it through a reference. As a member of the fixture it outlives the test body,
  // and so stays valid for probes still alive when the body returns.
  Journal journal;
};

// Reads a field in Awake, to show whether the builder could set it first.
class Configured : public Behaviour {
 public:
  int speed = 0;
  // Stays at -1 until Awake has run, which tells "not awake yet" from "awake and saw 0".
  int speedSeenInAwake = -1;
  void Awake() override { speedSeenInAwake = speed; }
};

TEST_F(ObjectLifecycleTest, AwakeAndOnEnableRunAtOnceAndStartPrecedesTheFirstUpdate) {
  Probe* a = GameObject::Create("A")->AddComponent<Probe>(journal, "A");
  // Probe leaves fixed steps out of the journal unless asked, so other tests need not work out
  // which frames hold one.
  a->noteFixedUpdate = true;
  EXPECT_EQ(journal, (Journal{"A.Awake@0", "A.OnEnable@0"}));

  // With fixed steps of 0.02 s, frame 1 brings the clock to about 0.017 s and frame 2 to about
  // 0.033 s, so the one step falls in frame 2, ahead of that frame's Update.
  RunFrames(2);
  // Frame 1 is shorter than one fixed step; frame 2 completes the first one.
  EXPECT_EQ(journal, (Journal{"A.Awake@0", "A.OnEnable@0", "A.Start@1", "A.Update@1", "A.LateUpdate@1",
                              "A.FixedUpdate@2", "A.Update@2", "A.LateUpdate@2"}));
}

TEST_F(ObjectLifecycleTest, BehaviourAddedDuringAFrameStartsInTheNextOne) {
  Probe* spawner = GameObject::Create("Spawner")->AddComponent<Probe>(journal, "S");
  spawner->onUpdate = [this](Probe&) {
    // Without the check on the frame count, each later Update would create another object.
    if (Time::frameCount() == 1) GameObject::Create("Late")->AddComponent<Probe>(journal, "L");
  };
  RunFrames(2);
  // L.Start@2 stands before S.Update@2: pending starts are finished before any behaviour gets its
  // Update.
  EXPECT_EQ(journal,
            (Journal{"S.Awake@0", "S.OnEnable@0", "S.Start@1", "S.Update@1", "L.Awake@1", "L.OnEnable@1",
                     "S.LateUpdate@1", "L.Start@2", "S.Update@2", "L.Update@2", "S.LateUpdate@2", "L.LateUpdate@2"}))
      << "the late behaviour gets no Update or LateUpdate in the frame it was added";
}

TEST_F(ObjectLifecycleTest, BehaviourAddedInStartAlsoWaitsForTheNextFrame) {
  Probe* first = GameObject::Create("First")->AddComponent<Probe>(journal, "F");
  (void)first;
  class AddsInStart : public Behaviour {
   public:
    explicit AddsInStart(Journal& j) : j_(j) {}
    // Runs while the frame's starts are being handled, so the new probe must wake at once and yet
    // be left out of the starts under way.
    void Start() override { gameObject()->AddComponent<Probe>(j_, "N"); }
    Journal& j_;
  };
  GameObject::Create("Adder")->AddComponent<AddsInStart>(journal);
  RunFrames(1);
  EXPECT_EQ(CountOf(journal, "N.Awake@1"), 1);
  EXPECT_EQ(CountOf(journal, "N.Start@1"), 0);
  EXPECT_EQ(CountOf(journal, "N.Update@1"), 0);
  RunFrames(1);
  EXPECT_EQ(CountOf(journal, "N.Start@2"), 1);
  EXPECT_EQ(CountOf(journal, "N.Update@2"), 1);
}

// Messages are handled at the top of a frame, before the starts: what they add waits for
// the next frame, and is not forgotten there.
TEST_F(ObjectLifecycleTest, BehaviourAddedByAMessageStartsInTheNextFrame) {
  // Posting only queues the call. It runs when frame 1 handles its messages, which is why Awake is
  // stamped 1 and not 0.
  MainThreadQueue::Get().Post([this] { GameObject::Create("Message")->AddComponent<Probe>(journal, "M"); });
  RunFrames(1);
  EXPECT_EQ(CountOf(journal, "M.Awake@1"), 1);
  EXPECT_EQ(CountOf(journal, "M.Start@1"), 0);
  RunFrames(1);
  EXPECT_EQ(CountOf(journal, "M.Start@2"), 1);
  EXPECT_EQ(CountOf(journal, "M.Update@2"), 1);
}

TEST_F(ObjectLifecycleTest, AwakeOnAnInactiveObjectWaitsForItsActivation) {
  GameObject* go = GameObject::Create("Hidden");
  go->SetActive(false);
  GameObject* child = GameObject::Create("Child");
  // The child is still active itself; it is the inactive parent that keeps it asleep.
  child->transform()->SetParent(go->transform());
  go->AddComponent<Probe>(journal, "P");
  child->AddComponent<Probe>(journal, "C");
  RunFrames(3);
  EXPECT_TRUE(journal.empty()) << "nothing runs on an object that was never active";

  go->SetActive(true);
  // Activation wakes the whole branch inside the call, the parent's behaviours before the child's.
  // The hooks carry 3 because frame 4 has not begun; Start waits for it.
  EXPECT_EQ(journal, (Journal{"P.Awake@3", "P.OnEnable@3", "C.Awake@3", "C.OnEnable@3"}));
  RunFrames(1);
  EXPECT_EQ(CountOf(journal, "P.Start@4"), 1);
  EXPECT_EQ(CountOf(journal, "C.Start@4"), 1);
}

TEST_F(ObjectLifecycleTest, AwakeBatchLetsTheBuilderSetFieldsBeforeAwake) {
  // Outside a batch, Awake has already run when AddComponent returns, so the 7 set on the next
  // line comes too late and Awake saw 0.
  Configured* unbatched = GameObject::Create("Plain")->AddComponent<Configured>();
  unbatched->speed = 7;
  EXPECT_EQ(unbatched->speedSeenInAwake, 0);

  Configured* batched = nullptr;
  {
    // Batches nest. Closing the inner one must release nothing, or a builder that calls another
    // builder would have its own objects woken half set up.
    World::AwakeBatch outer;
    {
      World::AwakeBatch inner;
      batched = GameObject::Create("Built")->AddComponent<Configured>();
      batched->speed = 7;
    }
    EXPECT_EQ(batched->speedSeenInAwake, -1) << "only the outermost batch releases Awake";
  }
  EXPECT_EQ(batched->speedSeenInAwake, 7);
}

TEST_F(ObjectLifecycleTest, AwakeBatchDelaysOnEnableToo) {
  {
    World::AwakeBatch batch;
    GameObject::Create("A")->AddComponent<Probe>(journal, "A");
    EXPECT_TRUE(journal.empty());
  }
  EXPECT_EQ(journal, (Journal{"A.Awake@0", "A.OnEnable@0"}));
}

TEST_F(ObjectLifecycleTest, SetActiveTogglesOnEnableAndOnDisableAndPausesUpdates) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Probe>(journal, "C");
  RunFrames(1);
  journal.clear();

  parent->SetActive(false);
  // The second call changes nothing and must not bring a second OnDisable.
  parent->SetActive(false);
  EXPECT_EQ(journal, (Journal{"C.OnDisable@1"}));
  // Deactivating the parent leaves the child's own flag alone; only its state in the hierarchy
  // changes. That lets it come back when the parent does.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  RunFrames(2);
  EXPECT_EQ(journal, (Journal{"C.OnDisable@1"})) << "no Update while inactive";

  parent->SetActive(true);
  RunFrames(1);
  EXPECT_EQ(journal, (Journal{"C.OnDisable@1", "C.OnEnable@3", "C.Update@4", "C.LateUpdate@4"}))
      << "Awake and Start do not run again";
}

TEST_F(ObjectLifecycleTest, DisablingABehaviourStopsItsUpdatesOnly) {
  GameObject* go = GameObject::Create("Go");
  Probe* a = go->AddComponent<Probe>(journal, "A");
  go->AddComponent<Probe>(journal, "B");
  RunFrames(1);
  journal.clear();
  a->SetEnabled(false);
  RunFrames(1);
  // Called after frame 2 has ended, so OnEnable comes last in the journal but still carries a 2,
  // and A has no Update for that frame.
  a->SetEnabled(true);
  EXPECT_EQ(journal, (Journal{"A.OnDisable@1", "B.Update@2", "B.LateUpdate@2", "A.OnEnable@2"}));
  EXPECT_TRUE(go->activeInHierarchy());
}

TEST_F(ObjectLifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject* go = GameObject::Create("Doomed");
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(go->transform());
  Ref<GameObject> ref(go);
  // The child's probe is added before the parent's, which puts C ahead of P in Update and
  // LateUpdate. Destruction goes the other way round, parent first.
  Ref<Probe> childProbe(child->AddComponent<Probe>(journal, "C"));
  Probe* self = go->AddComponent<Probe>(journal, "P");
  self->onUpdate = [](Probe& p) {
    // Frame 1 is left to the start-up hooks; the destroy is asked for in the middle of frame 2.
    if (Time::frameCount() == 2) Destroy(p.gameObject());
  };
  RunFrames(1);
  journal.clear();

  // Still there for the rest of the frame in which it was destroyed.
  bool aliveInLateUpdate = false;
  // Looks at the handle in the LateUpdate of frame 2, after the destroy was asked for and before
  // it is carried out. It writes to a local of the test by reference, and only in that frame, so
  // later frames cannot overwrite the answer.
  class Watcher : public Behaviour {
   public:
    Watcher(Ref<GameObject> t, bool& out) : target(std::move(t)), seen(out) {}
    void LateUpdate() override {
      if (Time::frameCount() == 2) seen = static_cast<bool>(target);
    }
    Ref<GameObject> target;
    bool& seen;
  };
  GameObject::Create("Watcher")->AddComponent<Watcher>(ref, aliveInLateUpdate);
  RunFrames(1);

  EXPECT_TRUE(aliveInLateUpdate);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childProbe) << "children go with their parent";
  EXPECT_EQ(journal, (Journal{"C.Update@2", "P.Update@2", "C.LateUpdate@2", "P.LateUpdate@2", "P.OnDisable@2",
                              "P.OnDestroy@2", "C.OnDisable@2", "C.OnDestroy@2"}));
  EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
}

TEST_F(ObjectLifecycleTest, DestroyImmediateEmptiesHandlesAtOnce) {
  GameObject* go = GameObject::Create("Now");
  Ref<GameObject> ref(go);
  Ref<Transform> transform(go->transform());
  Ref<Probe> probe(go->AddComponent<Probe>(journal, "P"));
  DestroyImmediate(go);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(transform);
  EXPECT_FALSE(probe);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(journal, (Journal{"P.Awake@0", "P.OnEnable@0", "P.OnDisable@0", "P.OnDestroy@0"}));
  // A further frame must not repeat any hook: the four entries above remain the whole journal.
  RunFrames(1);
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(ObjectLifecycleTest, DestroyingAComponentKeepsItsObject) {
  GameObject* go = GameObject::Create("Keeper");
  Ref<Probe> probe(go->AddComponent<Probe>(journal, "P"));
  Destroy(probe.get());
  // Destroy on a component also waits for the end of the frame, so the handle still holds until
  // one has run.
  EXPECT_TRUE(probe);
  RunFrames(1);
  EXPECT_FALSE(probe);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(GameObject::Find("Keeper"), go);
  EXPECT_EQ(CountOf(journal, "P.OnDestroy@1"), 1);
}

// Behaviours with some of the frame hooks: each phase walks exactly those that have it,
// inherited ones included, in the order they joined, also after one left in between.
class Noting : public Behaviour {
 public:
  // Unlike Probe, entries carry no frame number, since the test must accept its fixed step in
  // either of two frames.
  Noting(Journal& j, std::string label) : j_(j), label_(std::move(label)) {}

 protected:
  void Note(const char* hook) { j_.push_back(label_ + "." + hook); }

 private:
  Journal& j_;
  std::string label_;
};
class NotesLate : public Noting {
 public:
  using Noting::Noting;
  void LateUpdate() override { Note("LateUpdate"); }
};
// Overrides FixedUpdate itself and inherits LateUpdate, so it must be walked in both phases.
class NotesFixedAndLate : public NotesLate {
 public:
  using NotesLate::NotesLate;
  void FixedUpdate() override { Note("FixedUpdate"); }
};
class NotesUpdate : public Noting {
 public:
  using Noting::Noting;
  void Update() override { Note("Update"); }
};
// Has Update only by inheritance. Its own Start is not a frame phase and must not show in the
// mask.
class InheritsUpdate : public NotesUpdate {
 public:
  using NotesUpdate::NotesUpdate;
  void Start() override {}
};

TEST_F(ObjectLifecycleTest, EachFrameHookWalksTheBehavioursThatHaveItInTheOrderTheyJoined) {
  // Worked out at compile time from the hooks a type has, inherited or its own, so a wrong mask
  // stops the build. Noting overrides no hook at all and gets 0.
  static_assert(Behaviour::PhasesOf<NotesLate>() == Behaviour::kLateUpdate);
  static_assert(Behaviour::PhasesOf<NotesFixedAndLate>() == (Behaviour::kFixedUpdate | Behaviour::kLateUpdate));
  static_assert(Behaviour::PhasesOf<InheritsUpdate>() == Behaviour::kUpdate);
  static_assert(Behaviour::PhasesOf<Noting>() == 0);
  GameObject* go = GameObject::Create("Parts");
  go->AddComponent<NotesUpdate>(journal, "U1");
  go->AddComponent<NotesFixedAndLate>(journal, "FL1");
  // Held by a handle because it is destroyed further down. It sits between other LateUpdate
  // behaviours, so its removal leaves a gap in the middle of that phase.
  Ref<NotesLate> leaving(go->AddComponent<NotesLate>(journal, "L1"));
  // Has none of the frame hooks, so it must not appear in any phase or disturb the order of its
  // neighbours.
  go->AddComponent<Configured>();
  go->AddComponent<InheritsUpdate>(journal, "U2");
  go->AddComponent<NotesLate>(journal, "L2");
  go->AddComponent<NotesFixedAndLate>(journal, "FL2");
  RunFrames(2);
  journal.clear();
  Destroy(leaving.get());
  // The destroy is carried out at the end of this frame, in which L1 may still note its hook; the
  // journal is cleared to drop that.
  RunFrames(1);
  journal.clear();
  go->AddComponent<NotesUpdate>(journal, "U3");
  go->AddComponent<NotesLate>(journal, "L3");
  // Gives the two newcomers a frame of their own, so that both are past their Start before the
  // frame that is compared.
  RunFrames(1);
  journal.clear();
  // Frames of 1/60 s with fixed steps of 0.02 s: one of the next two frames has a step.
  for (int i = 0; i < 2 && (journal.empty() || journal.front() != "FL1.FixedUpdate"); ++i) {
    // Drops the entries of a frame that had no fixed step. A frame that had one begins with
    // FL1.FixedUpdate and ends the loop with its journal intact.
    journal.clear();
    RunFrames(1);
  }
  // L2 before FL2 in the late phase shows that removing L1 closed the gap in order. Moving the
  // last entry into its place would have put FL2 first.
  EXPECT_EQ(journal, (Journal{"FL1.FixedUpdate", "FL2.FixedUpdate", "U1.Update", "U2.Update", "U3.Update",
                              "FL1.LateUpdate", "L2.LateUpdate", "FL2.LateUpdate", "L3.LateUpdate"}));
}

TEST_F(ObjectLifecycleTest, AnObjectThatNeverWokeGetsNoOnDestroy) {
  GameObject* go = GameObject::Create("Sleeper");
  go->SetActive(false);
  go->AddComponent<Probe>(journal, "P");
  // Awake never ran, so neither OnDisable nor OnDestroy is owed and the journal stays empty.
  DestroyImmediate(go);
  EXPECT_TRUE(journal.empty());
}

// framesStillAlive is the last count at which the object must exist and framesGone the first at
// which it must not; they differ by one wherever the delay ends, which pins the exact frame.
struct DelayCase {
  const char* name;
  float timeScale;
  int framesStillAlive;
  int framesGone;  // 0: never within the run
  friend void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }
};

class DelayedDestroyTest : public TestWorld, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedDestroyTest, DestroyAfterADelayCountsGameTime) {
  const DelayCase c = GetParam();
  Time::SetTimeScale(c.timeScale);
  Ref<GameObject> ref(GameObject::Create("Timed"));
  // The time scale is set before this call, so the whole delay of 1 s runs at the scale of the
  // case: at 0.5 a frame is worth 1/120 s and the delay takes 120 frames.
  Destroy(ref.get(), 1.0f);
  RunFrames(c.framesStillAlive);
  EXPECT_TRUE(ref) << "after " << c.framesStillAlive << " frames";
  if (c.framesGone == 0) {
    RunFrames(600);
    EXPECT_TRUE(ref) << "a stopped clock never ends the delay";
    return;
  }
  RunFrames(c.framesGone - c.framesStillAlive);
  EXPECT_FALSE(ref) << "after " << c.framesGone << " frames";
}

// One second of game time is 60 frames at scale 1 and 120 at scale 0.5.
INSTANTIATE_TEST_SUITE_P(TimeScales, DelayedDestroyTest,
                         ::testing::Values(DelayCase{"NormalSpeed", 1.0f, 59, 60},
                                           DelayCase{"HalfSpeed", 0.5f, 119, 120},
                                           DelayCase{"DoubleSpeed", 2.0f, 29, 30}, DelayCase{"Stopped", 0.0f, 60, 0}),
                         CaseName());

TEST_F(ObjectLifecycleTest, DelayedDestroyOfAnObjectAlreadyGoneDoesNothing) {
  GameObject* go = GameObject::Create("Twice");
  Destroy(go, 0.5f);
  DestroyImmediate(go);
  // The delay of 0.5 s runs out at frame 30, so 60 frames go well past the moment when the pending
  // destroy finds its target gone.
  RunFrames(60);
  EXPECT_EQ(GameObject::Find("Twice"), nullptr);
}

}  // namespace

namespace {

// A singleton as the game writes them: a later copy removes its whole object at once.
class OnlyOne : public Behaviour {
 public:
  // Shared by the whole process and not tied to one test's world, so the test that fills it also
  // resets it at its end.
  static inline Ref<OnlyOne> instance;
  void Awake() override {
    if (instance) {
      // Awake runs inside AddComponent, so outside a batch the object is gone before the caller
      // gets its handle. The return keeps instance on the first copy.
      DestroyImmediate(gameObject());
      return;
    }
    instance = this;
  }
};

TEST_F(ObjectLifecycleTest, AddingASingletonThatRemovesItselfHandsBackAnEmptyHandle) {
  // The result is kept in a Ref and not a plain pointer, because the behaviour may already be
  // destroyed when AddComponent returns.
  Ref<OnlyOne> first = GameObject::Create("First")->AddComponent<OnlyOne>();
  ASSERT_TRUE(first);

  Ref<OnlyOne> second = GameObject::Create("Second")->AddComponent<OnlyOne>();
  EXPECT_FALSE(second) << "the copy woke up and removed itself";
  OnlyOne* raw = second;
  EXPECT_EQ(raw, nullptr) << "a plain pointer taken from it is null, not dangling";

  Ref<OnlyOne> third;
  {
    World::AwakeBatch batch;
    // The batch holds Awake back, so the copy lives until the block closes and only then finds
    // instance taken. The handle given out earlier must turn empty as well.
    third = GameObject::Create("Third")->AddComponent<OnlyOne>();
    EXPECT_TRUE(third) << "asleep until the batch closes";
  }
  EXPECT_FALSE(third);
  EXPECT_EQ(OnlyOne::instance, first);
  EXPECT_EQ(GameObject::Find("Second"), nullptr);
  EXPECT_EQ(GameObject::Find("Third"), nullptr);
  OnlyOne::instance.reset();
}

TEST_F(ObjectLifecycleTest, ReachingThroughADeadHandleStopsADebugBuild) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are compiled out of this build";
#else
  GameObject* go = GameObject::Create("Gone");
  // Taken while the object is alive; destroying the object also ends its transform, so the handle
  // is empty by the time it is used.
  Ref<Transform> handle = go->transform();
  DestroyImmediate(go);
  // The statement runs in a child process that is expected to die, so the test itself goes on. The
  // text must match what the assertion prints to stderr.
  EXPECT_DEATH(handle->SetPosition({1, 2, 3}), "after its target was destroyed");
#endif
}

}  // namespace
