/*
 * Runs simulated loads and adverts as coroutines on one shared player object, made on first use. A
 * showing goes to the presenter if there is one, waits for its deadline or an early ending, and is
 * then closed and reported.
 */
#include "platform/ads/DesktopPlayback.h"

#include <memory>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {
Ref<DesktopPlayback> g_player;
int g_nextShowing = 1;
}  // namespace

DesktopPlayback& DesktopPlayback::Player() {
  if (!g_player) {
    GameObject* go = GameObject::Create("DesktopAdverts");
    DontDestroyOnLoad(go);
    g_player = go->AddComponent<DesktopPlayback>();
  }
  return *g_player;
}

void DesktopPlayback::Play(AdvertPresenter::Showing showing, std::function<void(AdvertPresenter::Ending)> ended) {
  DesktopPlayback& player = Player();
  player.StartCoroutine(player.Run(std::move(showing), std::move(ended)));
}

void DesktopPlayback::After(float seconds, std::function<void()> done) {
  DesktopPlayback& player = Player();
  player.StartCoroutine(player.Wait(seconds, std::move(done)));
}

Coroutine DesktopPlayback::Run(AdvertPresenter::Showing showing, std::function<void(AdvertPresenter::Ending)> ended) {
  const int id = g_nextShowing++;
  // Shared with the presenter's controls, which may outlive this routine.
  auto early = std::make_shared<std::optional<AdvertPresenter::Ending>>();
  // Held for the whole showing, so Close reaches the presenter that got Show even if another is
  // installed meanwhile.
  std::shared_ptr<AdvertPresenter> presenter = AdvertPresenter::Get();
  if (presenter) {
    presenter->Show(id, showing, [early](AdvertPresenter::Ending e) {
      // The first control used decides the ending; later ones change nothing.
      if (!*early) *early = e;
    });
  }
  // The wait below allows a microsecond of slack, so a clock left just short of the deadline by
  // rounding does not cost another frame.
  const double deadline = Time::unscaledTime() + showing.seconds;
  // A named awaiter: GCC 12 destroys a temporary one inside co_await twice.
  const WaitUntil over{[early, deadline] { return early->has_value() || Time::unscaledTime() >= deadline - 1e-6; }};
  co_await over;
  if (presenter) presenter->Close(id);
  // No early ending means the time ran out, which counts as Finished.
  ended(early->value_or(AdvertPresenter::Ending::Finished));
}

Coroutine DesktopPlayback::Wait(float seconds, std::function<void()> done) {
  co_await WaitForSecondsRealtime{seconds};
  done();
}
