#include "platform/ui/ScreenFader.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

ScreenFader::Chain& ScreenFader::Chain::FadeIn(float seconds) {
  Instance()->Enqueue({Step::Cover, seconds, {}});
  return *this;
}

ScreenFader::Chain& ScreenFader::Chain::LoadScene(const std::string& sceneName) {
  Instance()->Enqueue({Step::Load, 0, sceneName});
  return *this;
}

ScreenFader::Chain& ScreenFader::Chain::FadeOut(float seconds) {
  Instance()->Enqueue({Step::Uncover, seconds, {}});
  return *this;
}

ScreenFader::Chain ScreenFader::FadeIn(float seconds) { return Chain().FadeIn(seconds); }
ScreenFader::Chain ScreenFader::LoadScene(const std::string& sceneName) { return Chain().LoadScene(sceneName); }
ScreenFader::Chain ScreenFader::FadeOut(float seconds) { return Chain().FadeOut(seconds); }

ScreenFader* ScreenFader::Instance() {
  if (instance_) return instance_.get();
  GameObject* go = GameObject::Create("ScreenFader");
  DontDestroyOnLoad(go);
  go->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  Image* panel = go->AddComponent<Image>();
  panel->color = Color::black();
  ScreenFader* fader = go->AddComponent<ScreenFader>();
  // Set before SetAlpha, which leaves the panel's colour and touch flag alone while panel_ is
  // null.
  fader->panel_ = panel;
  fader->SetAlpha(0);
  instance_ = fader;
  return fader;
}

void ScreenFader::Enqueue(Step step) {
  if (steps_.empty()) {
    changeBegan_ = Time::unscaledTime();
    changeBeganWall_ = std::chrono::steady_clock::now();
    changeScene_.clear();
  }
  if (step.kind == Step::Load) changeScene_ = step.scene;
  steps_.push_back(std::move(step));
  SetAlpha(alpha_);
}

void ScreenFader::SetAlpha(float alpha) {
  alpha_ = Mathf::Clamp01(alpha);
  if (!panel_) return;
  panel_->color.a = alpha_;
  panel_->raycastTarget = TakesTouches();
  // At its full the fader hides everything, so the renderer may skip drawing it all.
  Renderer::SetScreenCover(alpha_ >= 1 ? std::optional<Color>(panel_->color) : std::nullopt);
}

void ScreenFader::OnDestroy() { Renderer::SetScreenCover(std::nullopt); }

// While the screen is being covered, or stays covered, a tap must not reach the scene that
// is going. While a new scene is being uncovered it is already in play and the tap is its.
bool ScreenFader::TakesTouches() const {
  for (const Step& step : steps_) {
    if (step.kind != Step::Uncover) return true;
  }
  return steps_.empty() && alpha_ > 0;
}

void ScreenFader::Update() {
  bool fadedThisFrame = false;
  while (!steps_.empty()) {
    Step& step = steps_.front();
    if (step.kind == Step::Load) {
      if (!stepStarted_) {
        stepStarted_ = true;
        // An unknown scene is logged by the scene manager; the chain goes on uncovering.
        if (SceneManager::LoadScene(step.scene)) return;
      }
      if (SceneManager::HasPendingLoad()) return;
    } else {
      if (fadedThisFrame) return;  // the next fade starts with the next frame's time
      if (!stepStarted_) {
        stepStarted_ = true;
        from_ = alpha_;
        elapsed_ = 0;
      }
      elapsed_ += Time::unscaledDeltaTime();
      float t = step.seconds > 0 ? elapsed_ / step.seconds : 1.0f;
      SetAlpha(Mathf::Lerp(from_, step.kind == Step::Cover ? 1.0f : 0.0f, t));
      fadedThisFrame = true;
      if (t < 1) return;
    }
    steps_.pop_front();
    stepStarted_ = false;
    SetAlpha(alpha_);
    if (!changeScene_.empty() && !TakesTouches()) LogChangeDone();
  }
}

void ScreenFader::LogChangeDone() {
  const auto wall =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - changeBeganWall_);
  const long long game = std::llround((Time::unscaledTime() - changeBegan_) * 1000);
  Log::Info("Screen fader: " + changeScene_ + " in play " + std::to_string(game) + " ms after the change began (" +
            std::to_string(wall.count()) + " ms of wall time)");
  changeScene_.clear();
}
