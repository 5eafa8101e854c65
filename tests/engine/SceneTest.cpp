/*
 * Runs small scenes in a TestWorld and checks how scenes are swapped, how objects and components
 * are found, and how messages are passed on. Scene builders are registered as lambdas, loaded by
 * name, and driven forward with RunFrames. Probe components write their lifecycle calls into the
 * fixture's journal as name, event and frame number, so a test can compare the exact order of
 * calls across objects. Tests that compare the journal run one frame and clear it first, which
 * keeps start-up events out of the expected list.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "tests/engine/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

// Accepts one operation name, fixed at construction, and refuses others by returning false. That
// return value is what lets SendMessage report whether anybody handled the message.
class Listener : public Behaviour {
 public:
  explicit Listener(std::string wanted) : wanted_(std::move(wanted)) {}
  std::vector<std::string> heard;
  bool OnMessage(const std::string& operation, const std::string& text) override {
    if (operation != wanted_) return false;
    heard.push_back(text);
    return true;
  }

 private:
  std::string wanted_;
};

// Two distinct empty types, so a lookup for one can be shown to miss an object that carries the
// other.
class Marker : public Behaviour {};
class OtherMarker : public Behaviour {};

class SceneTest : public TestWorld {
 protected:
  // Scene builders capture the fixture to reach this journal, so probes from different scenes
  // write into one ordered list.
  Journal journal;
};

TEST_F(SceneTest, LoadSceneReplacesSceneObjectsAtTheEndOfTheFrameAndKeepsPersistentOnes) {
  SceneManager::Register("First", [this] {
    GameObject::Create("Level1")->AddComponent<Probe>(journal, "L1");
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Probe>(journal, "K");
    GameObject::Create("KeeperChild")->transform()->SetParent(keeper->transform());
  });
  SceneManager::Register("Second", [this] { GameObject::Create("Level2")->AddComponent<Probe>(journal, "L2"); });
  ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
  Ref<GameObject> level1(GameObject::Find("Level1"));
  Ref<GameObject> keeper(GameObject::Find("Keeper"));
  // The child is marked, not the root, to show that persistence climbs to the top of the tree. The
  // whole Keeper tree then survives the load below.
  DontDestroyOnLoad(GameObject::Find("Keeper/KeeperChild"));
  EXPECT_TRUE(keeper->IsPersistent()) << "marking a child keeps its whole root";
  RunFrames(1);
  journal.clear();

  // LoadScene only queues the change. Until the frame has run, the old objects are alive and the
  // active scene name is unchanged.
  ASSERT_TRUE(SceneManager::LoadScene("Second"));
  EXPECT_TRUE(level1) << "a load waits for the end of the frame";
  EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
  RunFrames(1);
  EXPECT_FALSE(level1);
  ASSERT_TRUE(keeper);
  EXPECT_NE(GameObject::Find("Keeper/KeeperChild"), nullptr);
  EXPECT_NE(GameObject::Find("Level2"), nullptr);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
  // Frame 2 finishes for the old scene, LateUpdate included, before L1 is torn down and the new
  // scene is built. L2 wakes in the same frame, but its Start waits for frame 3. K has no
  // OnDisable or OnDestroy because it persists.
  EXPECT_EQ(journal, (Journal{"L1.Update@2", "K.Update@2", "L1.LateUpdate@2", "K.LateUpdate@2", "L1.OnDisable@2",
                              "L1.OnDestroy@2", "L2.Awake@2", "L2.OnEnable@2"}));
  RunFrames(1);
  EXPECT_EQ(CountOf(journal, "L2.Start@3"), 1);
  // The journal was not cleared after frame 2, so this still covers the load itself: the kept
  // object is carried over, not woken again.
  EXPECT_EQ(CountOf(journal, "K.Awake@2"), 0);
}

// LoadSceneNow destroys the object whose Update is running and adds new ones while behaviours are
// being updated. The walk must still reach K, which comes after the destroyed L.
TEST_F(SceneTest, ASceneBuiltAtOnceFromInsideUpdateLeavesTheRestOfTheWalkIntact) {
  SceneManager::Register("Loader", [this] {
    GameObject::Create("Loader")->AddComponent<Probe>(journal, "L")->onUpdate = [](Probe&) {
      // The frame check makes the load happen in one known frame, after the journal has been
      // cleared at the end of frame 1.
      if (Time::frameCount() == 2) SceneManager::LoadSceneNow("Next");
    };
  });
  SceneManager::Register("Next", [this] { GameObject::Create("N")->AddComponent<Probe>(journal, "N"); });
  SceneManager::LoadSceneNow("Loader");
  // Created after the Loader scene so that its Update follows L's. It has to be made persistent,
  // or the load in frame 2 would take it away as well.
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<Probe>(journal, "K");
  DontDestroyOnLoad(keeper);
  RunFrames(1);
  journal.clear();
  RunFrames(2);
  // L has no LateUpdate@2 because it is already destroyed by then. N wakes inside L's Update but
  // gets no Update in frame 2; its Start and first Update come in frame 3, after which K still
  // updates ahead of N.
  EXPECT_EQ(journal,
            (Journal{"L.Update@2", "L.OnDisable@2", "L.OnDestroy@2", "N.Awake@2", "N.OnEnable@2", "K.Update@2",
                     "K.LateUpdate@2", "N.Start@3", "K.Update@3", "N.Update@3", "K.LateUpdate@3", "N.LateUpdate@3"}));
}

TEST_F(SceneTest, LoadingAnUnknownSceneIsRefusedAndLogged) {
  SceneManager::Register("Only", [] { GameObject::Create("Thing"); });
  SceneManager::LoadSceneNow("Only");
  // Capturing starts after the valid load, so the count of one below belongs to the refused
  // request.
  Log::Capture log;
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  // A refused name must leave nothing queued, otherwise the next frame would still replace the
  // scene and Thing would be gone.
  EXPECT_FALSE(SceneManager::HasPendingLoad());
  RunFrames(1);
  EXPECT_NE(GameObject::Find("Thing"), nullptr);
  EXPECT_EQ(log.Count(Log::Level::Error, "Scene 'Nowhere' couldn't be loaded because it is not in the game"), 1);
}

TEST_F(SceneTest, SceneBuildersSetFieldsBeforeAwake) {
  class Speed : public Behaviour {
   public:
    float speed = 0;
    // Starts at a value that Awake would not store here: -1 means Awake never ran, 0 means it ran
    // before the builder assigned speed.
    float seen = -1;
    void Awake() override { seen = speed; }
  };
  // The assignment happens after AddComponent has returned, so 4.5 can reach seen only if Awake is
  // held back until the builder is done.
  SceneManager::Register("Built", [] { GameObject::Create("Top")->AddComponent<Speed>()->speed = 4.5f; });
  SceneManager::LoadSceneNow("Built");
  EXPECT_FLOAT_EQ(GameObject::Find("Top")->GetComponent<Speed>()->seen, 4.5f);
}

TEST_F(SceneTest, FindFollowsPathsOfActiveObjects) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* panel = GameObject::Create("Panel");
  GameObject* button = GameObject::Create("Button");
  panel->transform()->SetParent(canvas->transform());
  button->transform()->SetParent(panel->transform());

  EXPECT_EQ(GameObject::Find("Canvas"), canvas);
  EXPECT_EQ(GameObject::Find("Canvas/Panel"), panel);
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
  EXPECT_EQ(canvas->transform()->Find("Panel/Button"), button->transform());
  // Button is a grandchild of Canvas, and a path must name each step, so skipping Panel finds
  // nothing.
  EXPECT_EQ(GameObject::Find("Canvas/Button"), nullptr);
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Missing"), nullptr);
  EXPECT_EQ(GameObject::Find("Nothing"), nullptr);

  // Button's own flag is untouched; it becomes inactive through its parent. GameObject::Find
  // respects that, while Transform::Find walks the children regardless.
  panel->SetActive(false);
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), nullptr) << "inactive objects are not found";
  EXPECT_EQ(canvas->transform()->Find("Panel/Button"), button->transform()) << "Transform::Find sees them";
}

TEST_F(SceneTest, FindWithTagAnswersActiveTaggedObjects) {
  // The inactive object gets the tag first, so a search that ignored activity would return it here
  // and again ahead of A below.
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->SetTag("RB");
  hidden->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("RB"), nullptr);
  GameObject* a = GameObject::Create("A");
  a->SetTag("RB");
  GameObject* b = GameObject::Create("B");
  b->SetTag("RB");
  GameObject::Create("C")->SetTag("Out");
  EXPECT_EQ(GameObject::FindWithTag("RB"), a);
  // The expected vector fixes the order as well as the content: A was created before B, and Hidden
  // is left out.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("RB"), (std::vector<GameObject*>{a, b}));
  EXPECT_TRUE(b->CompareTag("RB"));
  Destroy(a);
  // The frame lets the destruction of A take effect before the tag is looked up again.
  RunFrames(1);
  EXPECT_EQ(GameObject::FindWithTag("RB"), b);
}

TEST_F(SceneTest, FindObjectOfTypeSkipsInactiveObjectsUnlessAsked) {
  GameObject* off = GameObject::Create("Off");
  Marker* hidden = off->AddComponent<Marker>();
  off->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Marker>(true), hidden);
  Marker* shown = GameObject::Create("On")->AddComponent<Marker>();
  EXPECT_EQ(FindObjectOfType<Marker>(), shown);
  EXPECT_EQ(FindObjectOfType<OtherMarker>(), nullptr);
  // Both markers count when inactive objects are included: the hidden one and the shown one.
  EXPECT_EQ(World::Get().FindObjectsOfType<Marker>(true).size(), 2u);
}

TEST_F(SceneTest, SendMessageReachesEveryBehaviourOfTheObject) {
  GameObject* host = GameObject::Create("Host");
  Listener* rewards = host->AddComponent<Listener>("GetAndroidMsg");
  Listener* other = host->AddComponent<Listener>("Other");
  // One accepting behaviour is enough for true, although the other listener on the same object
  // returns false.
  EXPECT_TRUE(host->SendMessage("GetAndroidMsg", "DoubleCoinWatch"));
  EXPECT_FALSE(host->SendMessage("Unknown", "x"));
  EXPECT_EQ(rewards->heard, (std::vector<std::string>{"DoubleCoinWatch"}));
  EXPECT_TRUE(other->heard.empty());
}

TEST_F(SceneTest, ComponentLookupsWalkTheTree) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(root->transform());
  Marker* inChild = child->AddComponent<Marker>();
  OtherMarker* inRoot = root->AddComponent<OtherMarker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), inChild);
  EXPECT_EQ(child->GetComponentInParent<OtherMarker>(), inRoot);
  // GetComponent looks at the component's own object, so the OtherMarker on the parent is not seen
  // from the child.
  EXPECT_EQ(inChild->GetComponent<OtherMarker>(), nullptr);
  child->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), inChild);
}

}  // namespace
