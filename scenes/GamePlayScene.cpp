#include "scenes/GamePlayScene.h"

#include <string>

#include "core/GameManager.h"
#include "kit/KitCharacters.h"
#include "kit/KitFlow.h"
#include "platform/device/Input.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ArenaPrefabs.h"
#include "scenes/ProcessSingletons.h"
#include "scenes/UiStyle.h"

using namespace UiStyle;
using UiArt::Icon;
using UiArt::IconSprite;

namespace {

// Shows the session's choice and leaves for the menu once.
class GamePlaySummary : public Behaviour {
 public:
  Ref<Text> mode;
  Ref<Text> player;
  Ref<Image> icon;
  bool leaving = false;

  void Start() override {
    GameManager& session = GameManager::Instance();
    const bool survival = session.CurrentGameMode == GameMode::SurvivalMode;
    if (mode) mode->text = survival ? "SURVIVAL 生存模式" : "LEVEL " + std::to_string(session.CurrentLevel);
    const auto& characters = KitCharacters();
    const std::size_t index = session.CurrentPlayer >= 1 && session.CurrentPlayer <= static_cast<int>(characters.size())
                                  ? static_cast<std::size_t>(session.CurrentPlayer - 1)
                                  : 0;
    if (player) player->text = std::string(characters[index].name);
    if (icon) icon->sprite = PlayerTopIcon(static_cast<std::size_t>(characters[index].topLook));
  }
  void Update() override {
    if (Input::BackPressed()) Leave();
  }
  void Leave() {
    if (leaving) return;
    leaving = true;
    KitFlow::PlaySound(SoundType::ButtonPressed);
    KitFlow::LoadScene(Scenes::MainMenu, false, 0.5f);
  }
};

}  // namespace

void BuildGamePlayScene() {
  World::AwakeBatch batch;
  PlaceProcessSingletons();
  GameObject* canvas = MakeCanvas("GamePlayCanvas");
  Transform* root = canvas->transform();
  MakeBackdrop(root);
  GamePlaySummary* summary = canvas->AddComponent<GamePlaySummary>();
  MakeTitle(root, "Title", "READY!", {{0.5f, 1}, {0, -200}, {900, 160}}, {.size = 130, .color = Palette::Gold});
  MakeLabel(root, "Subtitle", "准备开始，转起来！", {{0.5f, 1}, {0, -470}, {900, 80}},
            {.size = 54, .color = Palette::Accent, .bold = true});
  summary->mode = MakeLabel(root, "Mode", "", {{0.5f, 1}, {0, -360}, {900, 100}},
                            {.size = 64, .color = Palette::Ink, .bold = true});
  summary->icon = MakeImage(root, "TopIcon", {{0.5f, 0.5f}, {0, 120}, {420, 420}}, nullptr);
  summary->player = MakeLabel(root, "Player", "", {{0.5f, 0.5f}, {0, -170}, {900, 110}},
                              {.size = 80, .bold = true});
  Ref<GamePlaySummary> self = summary;
  Button* back = MakeButton(root, "BackButton", "MENU", {{0.5f, 0}, {0, 160}, {640, 180}},
                            {.kind = ButtonKind::Secondary, .icon = IconSprite(Icon::Left), .caption = "返回主菜单"});
  back->onClick.AddListener([self] {
    if (self) self->Leave();
  });
}
