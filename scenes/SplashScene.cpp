/*
 * Puts together the first screen: a canvas with pictures and texts, and beside it an object
 * outside the canvas that holds the timing and the next scene's name. The tap layer made at the
 * end ties the two together, as its button calls Skip on that object.
 */
#include "scenes/SplashScene.h"

#include "core/TMKSettings.h"
#include "kit/TMK_SplashScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ControlBinding.h"
#include "scenes/ProcessSingletons.h"
#include "scenes/UiMotion.h"
#include "scenes/UiStyle.h"

using namespace UiStyle;

void BuildSplashScene() {
  // Lives until the function returns, so it spans the objects made below and the fields set on
  // them after AddComponent.
  World::AwakeBatch batch;
  PlaceProcessSingletons();

  GameObject* canvas = MakeCanvas("SplashCanvas");
  Transform* root = canvas->transform();
  MakeBackdrop(root);
  Image* emblem = MakeImage(root, "Emblem", {{0.5f, 0.5f}, {0, 260}, {620, 620}}, UiArt::TopEmblem());
  emblem->gameObject()->AddComponent<UiMotion>()->floatBy = 18;
  MakeTitle(root, "Title", Say("game.title"), {{0.5f, 0.5f}, {0, -170}, {1040, 200}},
            {.size = 170, .color = Palette::Gold});
  MakeLabel(root, "Subtitle", Say("game.subtitle"), {{0.5f, 0.5f}, {0, -330}, {1000, 110}},
            {.size = 80, .color = Palette::Accent, .bold = true});
  const std::string& company = TMKSettings::Instance()->CompanyName;
  // An empty company name leaves the credit line out, so no credit with a gap in it is shown.
  if (!company.empty()) {
    MakeLabel(root, "Credit", Say("game.credit", {company}), {{0.5f, 0}, {0, 90}, {1000, 70}},
              {.size = FontSize::Caption, .color = Palette::InkSoft});
  }

  TMK_SplashScreen* splash = GameObject::Create("SplashScreen")->AddComponent<TMK_SplashScreen>();
  splash->NextScene = Scenes::MainMenu;
  // With the half-second fade the menu is in 1.5 s after launch; a tap brings it sooner.
  splash->WaitTime = 1.0f;
  splash->SkipAfter = 0.5f;

  // A clear layer over the whole splash: a tap anywhere skips the wait.
  GameObject* skipArea = MakeFill(root, "SkipArea");
  // The invisible image gives the button a surface to be tapped.
  skipArea->AddComponent<Image>()->color = Color::clear();
  BindTo(skipArea->AddComponent<Button>()->onClick, splash, &TMK_SplashScreen::Skip);
}
