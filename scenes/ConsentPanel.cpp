/*
 * Builds a modal privacy dialogue on a canvas of its own and wires it to the facade's consent
 * component. AttachTo only adds a small behaviour, whose Awake looks the facade up on the same
 * object and passes it to PlaceFor, where all the building happens. PlaceFor links both sides,
 * giving the dialogue the consent component and the component the dialogue and its canvas, and
 * leaves the canvas inactive.
 */
#include "scenes/ConsentPanel.h"

#include "kit/KitFlow.h"
#include "monetization/ConsentDialogue.h"
#include "monetization/PW_PrivacyConsent.h"
#include "monetization/Pursewise.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiIcons.h"
#include "scenes/UiStyle.h"

using namespace UiStyle;

namespace ConsentPanel {
namespace {
class Placer : public Behaviour {
 public:
  void Awake() override { PlaceFor(gameObject()->GetComponent<Pursewise>()); }
};
}  // namespace

void AttachTo(GameObject* facadeObject) { facadeObject->AddComponent<Placer>(); }

void PlaceFor(Pursewise* facade) {
  // The ConsentDialogue field doubles as the mark that the panel exists. It is filled in below, so
  // a second call for the same facade returns here instead of stacking another canvas.
  if (!facade || !facade->_Privacy || facade->_Privacy->ConsentDialogue) return;
  World::AwakeBatch batch;
  GameObject* canvas = MakeCanvas(kObjectName, kSortingOrder);
  DontDestroyOnLoad(canvas);
  const Vector2 cardSize{940, 1240};
  GameObject* screen = MakeModal(canvas->transform(), "Screen", cardSize, Say("privacy.heading"));
  Transform* card = screen->transform()->Find("Card");
  // A wide screen is about 1080 units tall: the card shrinks so its heading and buttons stay on it.
  OnWideScreens(card->gameObject(), {{0.5f, 0.5f}, {0, 0}, cardSize}, 0.8f);
  auto* dialogue = canvas->AddComponent<ConsentDialogue>().get();
  dialogue->_Privacy = facade->_Privacy;
  facade->_Privacy->_consent = dialogue;
  facade->_Privacy->ConsentDialogue = canvas;

  MakeLabel(card, "Question", Say("privacy.question"), {{0.5f, 1}, {0, -265}, {820, 300}},
            {.size = FontSize::Body, .color = Palette::Ink});
  // Starts empty; the dialogue keeps the label so that its text can be filled in later.
  dialogue->answerLabel = MakeLabel(card, "Answer", AsIs(""), {{0.5f, 1}, {0, -600}, {820, 70}},
                                    {.size = FontSize::Caption, .color = Palette::Accent, .bold = true});

  // The listeners capture handles and test them at each click, so a click that comes after the
  // dialogue is gone plays its sound and does nothing else.
  Ref<ConsentDialogue> ref = dialogue;
  auto onClick = [](Button* b, std::function<void()> action) {
    b->onClick.AddListener([action = std::move(action)] {
      KitFlow::PlaySound(SoundType::ButtonPressed);
      action();
    });
  };
  // Both answers look alike, so neither is pushed on the player.
  Button* accept = MakeButton(card, "AcceptButton", Say("privacy.accept"), {{0.5f, 0}, {-210, 330}, {380, 150}},
                              {.kind = ButtonKind::Secondary});
  // Both answers go through one method, told apart by the number: 1 accepts, 0 declines.
  onClick(accept, [ref] {
    if (ref) ref->ConsentOptions(1);
  });
  Button* decline = MakeButton(card, "DeclineButton", Say("privacy.decline"), {{0.5f, 0}, {210, 330}, {380, 150}},
                               {.kind = ButtonKind::Secondary});
  onClick(decline, [ref] {
    if (ref) ref->ConsentOptions(0);
  });
  Button* policy = MakeButton(card, "PrivacyLinkButton", Say("privacy.policy"), {{0.5f, 0}, {0, 110}, {520, 110}},
                              {.kind = ButtonKind::Neutral});
  onClick(policy, [ref] {
    if (ref) ref->OpenPrivacyURL();
  });
  // Closing keeps whatever answer is stored.
  Button* close = MakeIconButton(card, "CloseButton", {{1, 1}, {-30, -30}, {120, 120}},
                                 {.kind = ButtonKind::Danger, .icon = UiArt::IconSprite(UiArt::Icon::Close)});
  Ref<PW_PrivacyConsent> privacy = facade->_Privacy;
  onClick(close, [privacy] {
    if (privacy) privacy->HideConsent();
  });
  canvas->SetActive(false);
}

}  // namespace ConsentPanel
