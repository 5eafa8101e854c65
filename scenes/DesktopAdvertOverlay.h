#pragma once
// The desktop adverts as a person sees them: a full-screen panel over the game with a short
// animated advert, a countdown and a progress bar. Videos also offer SKIP and a close
// button. It takes every touch while it shows and goes once the last advert has ended.
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdvertPresenter.h"
#include "platform/engine/Behaviour.h"

class Button;
class Image;
class Text;
class Transform;

class DesktopAdvertOverlay : public Behaviour {
 public:
  static constexpr const char* kObjectName = "AdvertOverlay";
  // Above every canvas except the screen fader.
  static constexpr int kSortingOrder = 32000;

  // Makes the desktop adverts show through this overlay (once per run).
  static void Install();

  void Update() override;

 private:
  friend class OverlayPresenter;
  struct Running {
    int id;
    AdvertPresenter::Showing showing;
    float elapsed;
    std::function<void(AdvertPresenter::Ending)> end;
  };
  static DesktopAdvertOverlay* Build();
  void Add(Running running);
  // Shows the newest advert still running; false when none is left.
  bool Remove(int id);
  void ShowNewest();
  void EndNewest(AdvertPresenter::Ending ending);

  std::vector<Running> running_;
  Ref<Text> countdown_;
  Ref<Text> headline_;
  Ref<Text> caption_;
  Ref<Text> note_;
  Ref<Image> progress_;
  Ref<Transform> emblem_;
  Ref<GameObject> controls_;
  std::vector<Ref<Transform>> coins_;
};
