#include "scenes/ProcessSingletons.h"

#include "kit/TMK_NotificationManager.h"
#include "kit/TMK_SFXController.h"
#include "monetization/Pursewise.h"
#include "platform/ads/AdvertService.h"
#include "platform/engine/GameObject.h"
#include "scenes/ConsentPanel.h"
#include "scenes/DesktopAdvertOverlay.h"
#include "scenes/FrameRateCounter.h"
#include "scenes/ProgressNotice.h"
#include "scenes/StorePanel.h"
#include "serverconfig/TMK_Initializer.h"

void PlaceProcessSingletons() {
  TMK_SFXController::CreateDefault("SFXController");
  GameObject* facade = GameObject::Create("Pursewise");
  facade->AddComponent<Pursewise>();
  ConsentPanel::AttachTo(facade);
  GameObject::Create("NotificationManager")->AddComponent<TMK_NotificationManager>();
  PlaceStore();
  DesktopAdvertOverlay::Install();
  ProgressNotice::Install();
  FrameRateCounter::Install();
  AdvertService::Get();  // the engine's advert service runs from start-up and loads its placements
  // With a server set (kit settings or --ad-config-server), the advert configuration is
  // fetched once per launch, whichever scene the run starts in.
  TMK_Initializer::PlaceForLaunch();
}
