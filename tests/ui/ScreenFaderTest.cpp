#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenFader.h"
#include "platform/ui/UITest.h"
#include "tests/ui/UIFixture.h"

namespace {

class ScreenFaderTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    // Each scene creates one object with its own name, so GameObject::Find can tell which scene's
    // contents exist.
    SceneManager::Register("First", [] { GameObject::Create("FirstThing"); });
    SceneManager::Register("Second", [] { GameObject::Create("SecondThing"); });
    SceneManager::LoadSceneNow("First");
  }
  void TearDown() override {
    // Puts back normal speed after the test that sets the scale to 0.
    Time::SetTimeScale(1);
    UIFixture::TearDown();
  }

  int clicks_ = 0;

  struct Sample {
    float alpha;
    std::string scene;
    bool covered;  // the renderer told that the screen is covered
  };
  // Runs frames until the fader has nothing left to do, noting alpha and scene each frame.
  std::vector<Sample> RunChain(int limit = 600) {
    std::vector<Sample> samples;
    for (int i = 0; i < limit && ScreenFader::Instance()->IsBusy(); ++i) {
      RunFrames(1);
      samples.push_back(
          {ScreenFader::Instance()->alpha(), SceneManager::ActiveSceneName(), Renderer::ScreenCover().has_value()});
    }
    return samples;
  }
};

TEST_F(ScreenFaderTest, CoversLoadsThenUncoversInOrder) {
  // Held from before the load, to be compared with the instance found after it.
  Ref<ScreenFader> fader = ScreenFader::Instance();
  ScreenFader::FadeIn(0.5f).LoadScene("Second").FadeOut(0.5f);
  std::vector<Sample> samples = RunChain();
  ASSERT_FALSE(ScreenFader::Instance()->IsBusy());

  // Index of the first fully covered frame, which is also the number of frames before it: 0.5 s at
  // 60 frames a second gives about 30.
  std::size_t covered = 0;
  while (covered < samples.size() && samples[covered].alpha < 1) ++covered;
  ASSERT_LT(covered, samples.size());
  // The fade in rises steadily over half a second, all in the old scene.
  EXPECT_NEAR(static_cast<float>(covered), 30, 2);
  for (std::size_t i = 0; i < covered; ++i) {
    EXPECT_EQ(samples[i].scene, "First");
    if (i > 0) {
      EXPECT_GT(samples[i].alpha, samples[i - 1].alpha);
    }
  }
  // The scene changes only while the screen is covered, then the fade out uncovers it.
  std::size_t loaded = covered;
  while (loaded < samples.size() && samples[loaded].scene == "First") ++loaded;
  ASSERT_LT(loaded, samples.size());
  EXPECT_FLOAT_EQ(samples[loaded].alpha, 1);
  EXPECT_TRUE(GameObject::Find("SecondThing"));
  EXPECT_FALSE(GameObject::Find("FirstThing"));
  // Equal neighbours are allowed here, unlike in the fade in, so the screen may stay covered for a
  // few frames after the load.
  for (std::size_t i = loaded + 1; i < samples.size(); ++i) EXPECT_LE(samples[i].alpha, samples[i - 1].alpha);
  // About 30 frames of fade out plus the loaded frame itself.
  EXPECT_NEAR(static_cast<float>(samples.size() - loaded), 31, 2);
  EXPECT_FLOAT_EQ(samples.back().alpha, 0);
  // The same fader, kept across the load it started.
  EXPECT_EQ(fader.get(), ScreenFader::Instance());
}

TEST_F(ScreenFaderTest, TheScreenCountsAsCoveredExactlyWhileTheFaderIsAtItsFull) {
  ScreenFader::FadeIn(0.25f).LoadScene("Second").FadeOut(0.25f);
  std::vector<Sample> samples = RunChain();
  int covered = 0;
  for (const Sample& s : samples) {
    EXPECT_EQ(s.covered, s.alpha >= 1) << s.alpha;
    covered += s.covered ? 1 : 0;
  }
  // The frame that finishes the cover is the one the new scene is built in.
  EXPECT_EQ(covered, 1);
  ASSERT_EQ(Renderer::ScreenCover(), std::nullopt);

  // A screen left covered is the fader's colour, and uncovered when the fader goes.
  ScreenFader::FadeIn(0);
  RunChain();
  ASSERT_TRUE(Renderer::ScreenCover());
  EXPECT_EQ(Renderer::ScreenCover()->a, 1);
  EXPECT_EQ(Renderer::ScreenCover()->r + Renderer::ScreenCover()->g + Renderer::ScreenCover()->b, 0);
  Destroy(ScreenFader::Instance()->gameObject());
  RunFrames(1);
  EXPECT_EQ(Renderer::ScreenCover(), std::nullopt);
}

TEST_F(ScreenFaderTest, FadesRunOnUnscaledTime) {
  Time::SetTimeScale(0);
  ScreenFader::FadeIn(0.25f);
  std::vector<Sample> samples = RunChain();
  // 0.25 s at 60 frames a second is 15 frames, even with scaled time standing still.
  EXPECT_NEAR(static_cast<float>(samples.size()), 15, 2);
  EXPECT_FLOAT_EQ(ScreenFader::Instance()->alpha(), 1);
  ScreenFader::FadeOut(0.25f);
  RunChain();
  EXPECT_FLOAT_EQ(ScreenFader::Instance()->alpha(), 0);
}

TEST_F(ScreenFaderTest, ZeroTimeFadesAreImmediate) {
  ScreenFader::FadeIn(0).LoadScene("Second").FadeOut(0);
  std::vector<Sample> samples = RunChain(10);
  EXPECT_FALSE(ScreenFader::Instance()->IsBusy());
  EXPECT_LE(samples.size(), 4u);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
  EXPECT_FLOAT_EQ(ScreenFader::Instance()->alpha(), 0);
}

TEST_F(ScreenFaderTest, AnUnknownSceneStillUncoversTheScreen) {
  // Must exist before the chain runs, so that the message about the missing scene is captured.
  Log::Capture log;
  ScreenFader::FadeIn(0.1f).LoadScene("Nowhere").FadeOut(0.1f);
  RunChain();
  EXPECT_FALSE(ScreenFader::Instance()->IsBusy());
  EXPECT_FLOAT_EQ(ScreenFader::Instance()->alpha(), 0);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
  EXPECT_TRUE(log.AnyContaining("Nowhere"));
}

TEST_F(ScreenFaderTest, ChainsQueueBehindEachOther) {
  ScreenFader::FadeIn(0.1f).LoadScene("Second");
  // A separate statement, yet it must wait for the chain above instead of replacing it.
  ScreenFader::FadeOut(0.1f);
  ScreenFader::FadeIn(0.1f).LoadScene("First").FadeOut(0.1f);
  std::vector<Sample> samples = RunChain();
  std::vector<std::string> scenes;
  for (const Sample& s : samples) {
    // Keeps a name only when it differs from the last one, so a long run of frames in one scene
    // becomes a single entry.
    if (scenes.empty() || scenes.back() != s.scene) scenes.push_back(s.scene);
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"First", "Second", "First"}));
  EXPECT_FLOAT_EQ(samples.back().alpha, 0);
}

// Taps are held back while the scene that is going can still be seen or is covered; the
// scene coming in takes them from its first uncovering frame.
TEST_F(ScreenFaderTest, TakesTouchesWhileCoveringOrCoveredButNotWhileUncoveringANewScene) {
  SceneManager::Register("WithButton", [this] {
    Canvas* canvas = PixelCanvas("Canvas");
    Box("Button", canvas->transform(), {100, 100, 200, 100})->AddComponent<Button>()->onClick.AddListener([this] {
      ++clicks_;
    });
  });
  SceneManager::LoadSceneNow("WithButton");
  RunFrames(1);
  auto clickReaches = [this] {
    const int before = clicks_;
    if (!UITest::Click("Canvas/Button")) return false;
    RunFrames(1);
    return clicks_ == before + 1;
  };
  EXPECT_TRUE(clickReaches()) << "idle";

  ScreenFader::FadeIn(0.5f);
  RunFrames(3);
  EXPECT_FALSE(clickReaches()) << "covering";
  RunChain();
  EXPECT_FALSE(clickReaches()) << "covered, nothing queued";

  ScreenFader::LoadScene("WithButton").FadeOut(0.5f);
  for (int i = 0; i < 600 && SceneManager::ActiveSceneName() != "WithButton"; ++i) RunFrames(1);
  RunFrames(2);
  ASSERT_TRUE(ScreenFader::Instance()->IsBusy());
  ASSERT_GT(ScreenFader::Instance()->alpha(), 0.5f);
  EXPECT_TRUE(clickReaches()) << "uncovering the new scene";

  ScreenFader::FadeIn(0.5f);  // a scene change asked for while the last one still uncovers
  EXPECT_FALSE(clickReaches()) << "uncovering with a cover queued";
  RunChain();
  ScreenFader::FadeOut(0.2f);
  RunChain();
  EXPECT_TRUE(clickReaches()) << "uncovered";
}

}  // namespace
