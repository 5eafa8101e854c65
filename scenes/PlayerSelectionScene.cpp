/*
 * Builds the character choice screen in two layers: a 3D pedestal on which every character's model
 * is placed at the same spot, and a canvas of controls driven by one TMK_PlayerSelection
 * component. The showcase is built first, because the models it returns are paired by index with
 * KitCharacters() when the component's Players are filled. The controls are then laid out, stored
 * in the component's SelectionUI where it needs to reach them, and bound to its methods. This code
 * therefore settles layout and wiring, while browsing, buying and moving on are left to the
 * component.
 */
#include "scenes/PlayerSelectionScene.h"

#include <string>

#include "kit/KitCharacters.h"
#include "kit/TMK_PlayerSelection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/Text.h"
#include "scenes/ArenaArt.h"
#include "scenes/ArenaPrefabs.h"
#include "scenes/ControlBinding.h"
#include "scenes/ProcessSingletons.h"
#include "scenes/UiIcons.h"
#include "scenes/UiStyle.h"

using namespace UiStyle;
using UiArt::Icon;
using UiArt::IconSprite;

namespace {

// Used for both the model's size and its height above the pedestal, so the two change together:
// half of 1.4 lifts the model's origin by 0.7.
constexpr float kModelScale = 1.4f;

// Turns the pedestal, and the model standing on it, about the vertical.
class Turntable : public Behaviour {
 public:
  // At 24 degrees a second a full turn takes 15 seconds.
  float degreesPerSecond = 24;
  void Update() override {
    // The step is scaled by the frame's time, so the speed does not depend on the frame rate: at
    // 60 frames a second each step is 0.4 degrees. The product is normalised because rounding
    // errors would otherwise build up over many frames and distort the rotation.
    Transform* t = transform();
    t->SetLocalRotation(
        (t->localRotation() * Quaternion::Euler(0, degreesPerSecond * Time::deltaTime(), 0)).Normalized());
  }
};

// Makes one part with a mesh and no behaviour of its own. `at` is in the parent's space, so the
// part turns with the pedestal.
GameObject* Visual(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                   std::shared_ptr<Material> material, Vector3 at) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  go->transform()->SetLocalPosition(at);
  go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return go;
}

// The 3D view: sun, camera, and the pedestal with one model per character on it.
std::vector<Ref<GameObject>> BuildShowcase() {
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quaternion::Euler(40, -30, 0));
  sun->AddComponent<Light>()->ambientColor = {0.42f, 0.4f, 0.55f};

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  // Looking down a little past the model, so it stands in the band between the title and
  // the character card.
  cameraObject->transform()->SetPosition({0, 3.35f, -11.5f});
  // Pitched down 18 degrees from 11.5 units away, the line of sight drops about 3.74 and meets the
  // pedestal's axis near y = -0.39. That is below the face at y = 0, which puts the model above
  // the middle of the view.
  cameraObject->transform()->SetRotation(Quaternion::Euler(18, 0, 0));
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->fieldOfView = 40;
  camera->backgroundColor = {0.09f, 0.07f, 0.2f};

  // The pedestal stays at the origin, and the turning sits on this parent so that the rings, the
  // face and the models all move as one.
  GameObject* pedestal = GameObject::Create("Pedestal");
  pedestal->AddComponent<Turntable>();
  Transform* p = pedestal->transform();
  // Half a unit high and centred at -0.25, the base runs from y = -0.5, where the foot ring lies,
  // up to y = 0, where the face lies.
  Visual("Base", p, MeshShapes::Frustum(1.8f, 1.5f, 0.5f, 64), ArenaArt::Solid({0.22f, 0.2f, 0.4f}), {0, -0.25f, 0});
  // Raised by 0.005 so that the disc does not share a plane with the top of the base, which would
  // make the two flicker.
  Visual("Face", p, MeshShapes::Disc(1.5f, 64), ArenaArt::Solid(Color::white(), ArenaArt::TableSkin(0)),
         {0, 0.005f, 0});
  Visual("Ring", p, MeshShapes::Torus(1.52f, 0.06f, 64, 10), ArenaArt::Glow({0.45f, 0.9f, 1.0f}), {0, 0.01f, 0});
  Visual("Foot", p, MeshShapes::Torus(1.8f, 0.05f, 64, 10), ArenaArt::Glow({1.0f, 0.7f, 0.25f}), {0, -0.5f, 0});

  std::vector<Ref<GameObject>> models;
  // One model is added per character, in the order of KitCharacters(). BuildPlayerSelectionScene
  // indexes the result by that order, so no character may be skipped here.
  for (const KitCharacter& character : KitCharacters()) {
    GameObject* model = BuildPlayerTopModel(static_cast<std::size_t>(character.topLook));
    model->transform()->SetParent(p, false);
    // The tip stands on the pedestal's face.
    model->transform()->SetLocalPosition({0, 0.5f * kModelScale, 0});
    model->transform()->SetLocalScale(Vector3::one() * kModelScale);
    models.emplace_back(model);
  }
  return models;
}

// Shows its object while the watched one is hidden: the "ready" note in place of the hint.
class ShowWhileHidden : public Behaviour {
 public:
  Ref<GameObject> watched;
  Ref<GameObject> shown;
  void LateUpdate() override {
    // Equal states mean both are on or both are off, and only then is anything switched. If either
    // object is unset, nothing happens.
    if (watched && shown && shown->activeSelf() == watched->activeSelf()) shown->SetActive(!watched->activeSelf());
  }
};

// One attribute row: its name and a bar whose fill shows the value.
Image* AttributeBar(Transform* parent, const std::string& name, const char* labelKey, float y, Color colour) {
  MakeLabel(parent, name + "Label", Say(labelKey), {{0, 1}, {50, y}, {300, 70}},
            {.size = 42, .color = Palette::InkSoft, .alignment = TextAnchor::MiddleLeft, .bold = true});
  const Vector2 track{540, 46};
  MakeImage(parent, name + "Track", {{1, 1}, {-50, y - 12}, track},
            UiArt::Panel(track.x, track.y, {Palette::Track, {0.14f, 0.12f, 0.3f}, {0.4f, 0.35f, 0.7f}, 3, 23}));
  // The fill is 528 by 34 inside a 540 by 46 track. With its offset moved in by 6 each way, an
  // even rim of 6 units shows all round.
  const Vector2 fillSize = track - Vector2{12, 12};
  Image* fill = MakeImage(
      parent, name + "Bar", {{1, 1}, {-56, y - 18}, fillSize},
      UiArt::Panel(fillSize.x, fillSize.y, {colour, Color::Lerp(colour, Color::black(), 0.3f), Color::clear(), 0, 18}));
  // A filled image is uncovered from the left rather than resized, so its rounded end is not
  // squashed at low values. The amount is not set here: the caller keeps the returned image for
  // the selection component.
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillOrigin = Image::FillOrigin::Left;
  return fill;
}

}  // namespace

void BuildPlayerSelectionScene() {
  World::AwakeBatch batch;
  PlaceProcessSingletons();
  std::vector<Ref<GameObject>> models = BuildShowcase();

  // No backdrop: the 3D view shows through the middle of the screen.
  GameObject* canvas = MakeCanvas("PlayerCanvas");
  GameObject* screen = MakeFill(canvas->transform(), "PlayerSelection");
  TMK_PlayerSelection* selection = screen->AddComponent<TMK_PlayerSelection>();
  selection->PreviousScene = Scenes::LevelSelection;
  selection->NextScene = Scenes::GamePlay;
  selection->EnableLoadingScreen = true;
  for (std::size_t i = 0; i < KitCharacters().size(); ++i) {
    const KitCharacter& c = KitCharacters()[i];
    // The values are matched to the fields by position. Speed, power and grip must keep the same
    // order as the bars put in AtrributeFillBars below.
    selection->Players.push_back({std::string(c.name),
                                  models[i],
                                  std::string(c.unlockHint),
                                  {c.speed, c.power, c.grip},
                                  c.purchaseType,
                                  c.price,
                                  c.levelRequired});
  }
  Transform* s = screen->transform();
  // A reference, so that the assignments below reach the component itself.
  TMK_PlayerSelection::Selection_UI& ui = selection->SelectionUI;

  // A box is anchor, offset and size. Here (0, 1) is the top left corner, so a positive x and a
  // negative y move the button into the screen.
  BindTo(MakeIconButton(s, "BackButton", {{0, 1}, {40, -44}, {136, 136}},
                        {.kind = ButtonKind::Neutral, .icon = IconSprite(Icon::Left)})
             ->onClick,
         selection, &TMK_PlayerSelection::BackButton);
  MakeTitle(s, "Title", Say("players.title"), {{0.5f, 1}, {0, -52}, {440, 120}}, {.size = 84, .color = Palette::Gold});
  MakeLabel(s, "Subtitle", Say("players.subtitle"), {{0.5f, 1}, {0, -172}, {480, 76}},
            {.size = 54, .color = Palette::Accent, .bold = true});
  ui.CoinsAmount = MakeCoinPill(s, {{1, 1}, {-36, -56}, {256, 112}});

  ui.PreviousPlayer = MakeIconButton(s, "PreviousPlayer", {{0, 1}, {40, -590}, {150, 150}},
                                     {.kind = ButtonKind::Secondary, .icon = IconSprite(Icon::Left)});
  BindTo(ui.PreviousPlayer->onClick, selection, &TMK_PlayerSelection::SelectPrevious);
  ui.NextPlayer = MakeIconButton(s, "NextPlayer", {{1, 1}, {-40, -590}, {150, 150}},
                                 {.kind = ButtonKind::Secondary, .icon = IconSprite(Icon::Right)});
  BindTo(ui.NextPlayer->onClick, selection, &TMK_PlayerSelection::SelectNext);

  // The character card below the model: name, bars, then the hint or the price.
  const Vector2 cardSize{980, 560};
  // The card's lower edge is 320 units above the bottom of the screen. PLAY ends at 90 + 200 =
  // 290, which leaves a gap of 30 between them.
  GameObject* card = MakeNode(s, "Card", {{0.5f, 0}, {0, 320}, cardSize});
  Image* face = card->AddComponent<Image>();
  face->sprite = UiArt::Panel(cardSize.x, cardSize.y,
                              {{0.2f, 0.17f, 0.42f, 0.92f}, {0.12f, 0.09f, 0.28f, 0.92f}, Palette::CardBorder, 5, 56});
  face->raycastTarget = false;
  // Wide screens: the card below the model, left of PLAY, small enough to stay clear of it.
  // A tablet held upright has a shorter canvas than a phone while the model keeps its share
  // of the screen, so there the card and PLAY shrink with the canvas to stay below the pedestal.
  OnWideScreens(card, {{0.5f, 0}, {-250, 40}, cardSize}, 0.65f)->fitToCanvas = OrientationLayout::Fit::WhenTall;
  Transform* c = card->transform();
  ui.PlayerName = MakeLabel(c, "PlayerName", AsIs(""), {{0.5f, 1}, {0, -20}, {800, 100}},
                            {.size = 76, .color = Palette::Gold, .bold = true});
  // The rows are 70 apart and each track is 46 high, so 24 units stay free between bars.
  ui.AtrributeFillBars = {AttributeBar(c, "Speed", "players.speed", -125, {0.45f, 0.9f, 1.0f}),
                          AttributeBar(c, "Power", "players.power", -195, {1.0f, 0.45f, 0.5f}),
                          AttributeBar(c, "Grip", "players.grip", -265, {0.55f, 0.95f, 0.4f})};

  // The note and the hint share one place: the note is centred 110 units above the card's lower
  // edge and the hint 109. They must not be visible together.
  Text* ready = MakeLabel(c, "ReadyNote", Say("players.ready"), {{0.5f, 0}, {0, 70}, {cardSize.x - 60, 80}},
                          {.size = 48, .color = Palette::Accent, .bold = true});
  GameObject* hint = MakeNode(c, "PlayerInfoObject", {{0.5f, 0}, {0, 24}, {cardSize.x - 60, 170}});
  MakeImage(hint->transform(), "Lock", {{0, 0.5f}, {10, 0}, {110, 110}}, IconSprite(Icon::Lock), Palette::InkSoft);
  ui.PlayerInfoObject = hint;
  // Placed on the card, not on the note: a behaviour on the note would stop running once the note
  // was hidden and could not bring it back.
  ShowWhileHidden* swap = card->AddComponent<ShowWhileHidden>();
  swap->watched = hint;
  swap->shown = ready->gameObject();
  // The text spans 140 to 540 of the 920 wide hint, and the purchase button 550 to 910. Widening
  // either makes them overlap.
  ui.PlayerInfoText = MakeLabel(hint->transform(), "PlayerInfoText", AsIs(""), {{0, 0.5f}, {140, 0}, {400, 160}},
                                {.size = 40, .color = Palette::InkSoft, .alignment = TextAnchor::MiddleLeft});
  Button* buy = MakeButton(hint->transform(), "PurchaseButton", AsIs("0"), {{1, 0.5f}, {-10, 0}, {360, 150}},
                           {.kind = ButtonKind::Reward, .icon = UiArt::Coin(), .caption = Say("players.buy")});
  ui.PurchaseButton = buy;
  // The price is written to the button's own label, found by its child name, so MakeButton has to
  // keep calling that child "Label".
  ui.PurchaseAmount = buy->transform()->Find("Label")->gameObject()->GetComponent<Text>();
  BindTo(buy->onClick, selection, &TMK_PlayerSelection::PurchasePlayer);

  ui.PlayLevel = MakeButton(s, "PlayButton", Say("players.play"), {{0.5f, 0}, {0, 90}, {760, 200}},
                            {.kind = ButtonKind::Primary, .icon = IconSprite(Icon::Play)});
  ui.PlayLevel->isMain = true;
  // On wide screens PLAY moves to the bottom right corner. At 0.75 it is 570 wide, while the card
  // at 0.65 is 637 wide and reaches about 69 units right of the centre.
  OnWideScreens(ui.PlayLevel->gameObject(), {{1, 0}, {-60, 60}, {760, 200}}, 0.75f)->fitToCanvas =
      OrientationLayout::Fit::WhenTall;
  BindTo(ui.PlayLevel->onClick, selection, &TMK_PlayerSelection::NextButton);
}
