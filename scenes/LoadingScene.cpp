/*
 * Builds the screen in one pass: a canvas with a backdrop, a pulsing emblem, headings, a progress
 * bar and a tip. The bar is a track with a smaller fill image over it, and that image is the link
 * to the running code. A TMK_LoadingScreen on an object outside the canvas receives it together
 * with a delay time.
 */
#include "scenes/LoadingScene.h"

#include "kit/TMK_LoadingScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ProcessSingletons.h"
#include "scenes/UiMotion.h"
#include "scenes/UiStyle.h"

using namespace UiStyle;

void BuildLoadingScene() {
  World::AwakeBatch batch;
  PlaceProcessSingletons();

  GameObject* canvas = MakeCanvas("LoadingCanvas");
  Transform* root = canvas->transform();
  MakeBackdrop(root);
  Image* emblem = MakeImage(root, "Emblem", {{0.5f, 0.5f}, {0, 300}, {460, 460}}, UiArt::TopEmblem());
  UiMotion* motion = emblem->gameObject()->AddComponent<UiMotion>();
  motion->period = 1.2f;
  motion->breathe = 0.06f;
  MakeTitle(root, "Title", Say("loading.title"), {{0.5f, 0.5f}, {0, -50}, {1000, 130}},
            {.size = 110, .color = Palette::Gold});
  MakeLabel(root, "Subtitle", Say("loading.subtitle"), {{0.5f, 0.5f}, {0, -160}, {1000, 80}},
            {.size = FontSize::Body, .color = Palette::Accent, .bold = true});

  const Vector2 barSize{840, 76};
  GameObject* bar = MakeNode(root, "Bar", {{0.5f, 0.5f}, {0, -300}, barSize});
  MakeImage(bar->transform(), "Track", {{0.5f, 0.5f}, {0, 0}, barSize},
            UiArt::Panel(barSize.x, barSize.y, {Palette::Track, {0.14f, 0.12f, 0.3f}, {0.5f, 0.45f, 0.85f}, 4, 38}));
  // Taking 16 off both sides gives 824 by 60. Both images are centred on the bar, so 8 units of
  // track show all round the fill.
  const Vector2 fillSize = barSize - Vector2{16, 16};
  Image* fill = MakeImage(bar->transform(), "LoadingBar", {{0.5f, 0.5f}, {0, 0}, fillSize},
                          UiArt::Panel(fillSize.x, fillSize.y, ButtonLook(ButtonKind::Primary)));
  // A filled image uncovers its art from the left as the amount grows, so the rounded ends are not
  // squashed as they would be by resizing.
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillOrigin = Image::FillOrigin::Left;
  fill->SetFillAmount(0);

  MakeLabel(root, "Tip", Say("loading.tip"), {{0.5f, 0}, {0, 200}, {900, 160}},
            {.size = FontSize::Body, .color = Palette::InkSoft});

  TMK_LoadingScreen* loading = GameObject::Create("LoadingScreen")->AddComponent<TMK_LoadingScreen>();
  loading->DelayTime = 0.3f;
  loading->LoadingBar = fill;
}
