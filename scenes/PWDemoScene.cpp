/*
 * Builds a test screen for adverts: a grid of buttons made from a table of names, labels, looks
 * and actions, above or beside a panel that shows the log. Some actions call the Pursewise facade
 * directly and log its answer, while others go through the PWDemo component on the canvas. LogView
 * collects what is logged and repaints its label, so the result of a press can be read on the same
 * screen. The cross-promotion icon and native advert are built with the scene and then shown or
 * hidden, whereas the interstitial is made on first use and kept in a file-level handle.
 */
#include "scenes/PWDemoScene.h"

#include <deque>
#include <functional>
#include <string>

#include "kit/KitFlow.h"
#include "monetization/PWDemo.h"
#include "monetization/PW_PrivacyConsent.h"
#include "monetization/Pursewise.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/Text.h"
#include "scenes/AdConfigView.h"
#include "scenes/CrossPromoAdverts.h"
#include "scenes/ProcessSingletons.h"
#include "scenes/UiStyle.h"

using namespace UiStyle;
using AdvertType = RewardedAdSequence::AdvertType;

namespace {

// The log as it is written, newest line last, coloured by who wrote it.
class LogView : public Behaviour {
 public:
  // Counts log entries, not rows on screen: a message that wraps takes more room. The label is 540
  // tall, which leaves about 41 units an entry at font size 30.
  static constexpr std::size_t kLines = 13;
  Ref<Text> text;

  // Moves new entries from the capture into the deque, drops the oldest beyond the limit and
  // rebuilds the whole text. With 13 lines held and 2 new ones, the deque grows to 15 and loses
  // its first two. The entries are copied out before Clear, so the loop does not depend on the
  // emptied capture.
  void Update() override {
    const std::vector<Log::Entry> written = capture_.Entries();
    // With nothing new the label is left alone, which also keeps its opening hint on screen until
    // the first message comes in.
    if (written.empty()) return;
    capture_.Clear();
    for (const Log::Entry& e : written) lines_.push_back(Colour(e));
    while (lines_.size() > kLines) lines_.pop_front();
    std::string all;
    for (const std::string& line : lines_) all += (all.empty() ? "" : "\n") + line;
    if (text) text->text = all;
  }

 private:
  // The first matching test decides the colour, so a warning that starts with "Pursewise: " gets
  // that prefix's colour and not the one for warnings. The tests read the untouched message, and
  // the colour tags are added after the '<' replacement so that they still work as tags.
  static std::string Colour(const Log::Entry& e) {
    std::string m = e.message;
    for (char& c : m) {
      if (c == '<') c = '(';  // a message is never read as a tag
    }
    if (e.message == PWDemo::kRewardLine) return "<color=#FFD040>" + m + "</color>";
    if (e.message.starts_with("Pursewise: ")) return "<color=#7FE8FF>" + m + "</color>";
    if (e.level != Log::Level::Info) return "<color=#FF8080>" + m + "</color>";
    return "<color=#C8CCF0>" + m + "</color>";
  }
  Log::Capture capture_;
  std::deque<std::string> lines_;
};

// The interstitial lives across scene loads; the demo reuses the one it made.
Ref<GameObject> g_interstitial;

// Only makes the text; the caller logs it. It starts with "PWDemo: ", so LogView does not colour
// it as a "Pursewise: " line.
std::string Answer(const char* what, bool answer) {
  return std::string("PWDemo: ") + what + " answered " + (answer ? "true" : "false");
}

}  // namespace

void BuildPWDemoScene() {
  // Placed before the batch opens, so the singletons are outside it, unlike in the loading
  // screen's builder.
  PlaceProcessSingletons();
  World::AwakeBatch batch;
  GameObject* canvas = MakeCanvas("PWDemoCanvas");
  Transform* root = canvas->transform();
  MakeBackdrop(root);
  auto* demo = canvas->AddComponent<PWDemo>().get();
  // The button actions capture this handle and test it on each press, so a press after the
  // component is gone skips the call.
  Ref<PWDemo> d = demo;

  // Everything shrinks together on a canvas shorter or narrower than a phone's (a tablet, a
  // nearly square window), so the buttons and the log never run into each other.
  const Box titleBox{{0.5f, 1}, {0, -90}, {1000, 140}}, subtitleBox{{0.5f, 1}, {0, -205}, {1000, 60}};
  Text* title = MakeTitle(root, "Title", AsIs("PURSEWISE DEMO"), titleBox, {.size = 110, .color = Palette::Gold});
  TitleOnWideScreens(title, titleBox);
  Text* subtitle = MakeLabel(root, "Subtitle", AsIs("Adverts and privacy · every button calls the advert facade"),
                             subtitleBox, {.size = FontSize::Caption, .color = Palette::InkSoft});
  // The wide box is the same as the upright one; the call is made for the fit setting on the
  // layout it returns.
  OnWideScreens(subtitle->gameObject(), subtitleBox)->fitToCanvas = OrientationLayout::Fit::Always;

  GameObject* grid = MakeNode(root, "Buttons", {{0.5f, 1}, {0, -265}, {1020, 930}});
  // Wide screens: the buttons in the left half, the log in the right.
  OnWideScreens(grid, {{0.5f, 1}, {-470, -265}, {1020, 930}}, 0.85f)->fitToCanvas = OrientationLayout::Fit::Always;
  struct Entry {
    const char* name;
    const char* label;
    ButtonKind kind;
    std::function<void()> action;
  };
  // Made before the table because its actions capture handles to them. They hang from the root,
  // not the grid, so the grid's wide-screen scale does not apply to them.
  GameObject* icon = CrossPromoAdverts::MakeIcon(root);
  GameObject* native = CrossPromoAdverts::MakeNative(root);
  Ref<GameObject> iconRef = icon, nativeRef = native;
  auto show = [](const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
  };
  // Looks the facade up at press time, not while the scene is built. Without an instance the call
  // is skipped, and no answer is logged either.
  auto facadeDo = [](const std::function<void(Pursewise&)>& call) {
    if (Pursewise* f = Pursewise::Instance()) call(*f);
  };
  // Table order is grid order, left to right and then down, so inserting an entry shifts those
  // after it.
  const std::vector<Entry> entries = {
      {"InitializeButton", "INITIALISE", ButtonKind::Reward,
       [facadeDo] {
         // A missing _Privacy counts as no consent: the && stops there and passes false.
         facadeDo([](Pursewise& f) { f.InitializePW(f._Privacy && f._Privacy->GetConsentGivenValue()); });
       }},
      {"VantorVideoButton", "VANTOR VIDEO", ButtonKind::Reward,
       [facadeDo] {
         facadeDo([](Pursewise& f) {
           // The advert call runs while the message is being put together, so whatever it logs
           // before returning comes above its answer.
           Log::Info(Answer("DisplayRewardedVideoAd(VANTORADSREWARDEDVIDEO)",
                            f.DisplayRewardedVideoAd(AdvertType::VANTORADSREWARDEDVIDEO)));
         });
       }},
      {"VungleVideoButton", "VUNGLE VIDEO", ButtonKind::Reward,
       [facadeDo] {
         facadeDo([](Pursewise& f) {
           Log::Info(Answer("DisplayRewardedVideoAd(VUNGLEREWARDEDVIDEO)",
                            f.DisplayRewardedVideoAd(AdvertType::VUNGLEREWARDEDVIDEO)));
         });
       }},
      {"PrivacyButton", "CONSENT", ButtonKind::Primary,
       [d] {
         if (d) d->ShowPrivacyConsent();
       }},
      {"ShowBannerButton", "BANNER 0", ButtonKind::Secondary,
       [d] {
         if (d) d->ShowBannerAd(0);
       }},
      {"HideBannerButton", "HIDE BANNER", ButtonKind::Neutral,
       [d] {
         if (d) d->HideBannerAd();
       }},
      {"InterstitialButton", "INTERSTITIAL 0", ButtonKind::Secondary,
       [d] {
         if (d) d->ShowInterstitialAd(0);
       }},
      {"RewardedButton", "REWARDED 0", ButtonKind::Secondary,
       [d] {
         if (d) d->ShowRewardedVideoAd(0);
       }},
      {"NativeButton", "NATIVE 0", ButtonKind::Secondary,
       [d] {
         if (d) d->ShowNativeAd(0);
       }},
      {"HideNativeButton", "HIDE NATIVE", ButtonKind::Neutral,
       [d] {
         if (d) d->HideNativeAd();
       }},
      {"PellamIconButton", "ICON AD", ButtonKind::Primary,
       [d, iconRef, show] {
         if (d) d->ShowPellamIconAd();
         // Outside the check on the demo component: the panel is shown by its own handle, whether
         // or not the call above was made.
         show(iconRef, true);
       }},
      {"HidePellamIconButton", "HIDE ICON", ButtonKind::Neutral,
       [d, iconRef, show] {
         if (d) d->HidePellamIconAd();
         show(iconRef, false);
       }},
      {"PellamInterstitialButton", "FULL-SCREEN AD", ButtonKind::Primary,
       [d] {
         if (d) d->ShowPellamInterstitialAd();
         // An empty handle means there is no interstitial to reuse, so one is made; otherwise
         // later presses, even after the scene is rebuilt, show the same object.
         if (!g_interstitial) g_interstitial = CrossPromoAdverts::MakeInterstitial(3.0f);
         CrossPromoAdverts::ShowInterstitial(g_interstitial.get());
       }},
      {"HeyzapButton", "HEYZAP", ButtonKind::Secondary,
       [d] {
         if (d) d->ShowHeyzapInterstitialAd();
       }},
      {"PellamNativeButton", "NATIVE AD", ButtonKind::Primary,
       [d, nativeRef, show] {
         if (d) d->ShowPellamNativeAd();
         show(nativeRef, true);
       }},
      {"HidePellamNativeButton", "HIDE NATIVE AD", ButtonKind::Neutral,
       [d, nativeRef, show] {
         if (d) d->HidePellamNativeAd();
         show(nativeRef, false);
       }},
      {"ReloadButton", "RELOAD", ButtonKind::Danger,
       [d] {
         if (d) d->ReloadScene();
       }},
      {"MenuButton", "MAIN MENU", ButtonKind::Neutral, [] { KitFlow::LoadScene(Scenes::MainMenu, false, 0); }},
  };
  const int columns = 3;
  const float w = 330, h = 130, gapX = 15, gapY = 22;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The column is the remainder and the row the quotient. Entry 17, the last, lands in column 2,
    // row 5: x is 1 * 345 = 345 and y is -65 - 5 * 152 = -825. Three columns with two gaps take 3
    // * 330 + 2 * 15 = 1020, exactly the grid's width, so a wider button or gap needs a wider
    // grid.
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    const float x = (col - 1) * (w + gapX);
    const float y = -h / 2 - row * (h + gapY);
    Button* b = MakeButton(grid->transform(), entries[i].name, AsIs(entries[i].label), {{0.5f, 1}, {x, y}, {w, h}},
                           {.kind = entries[i].kind});
    // The action is copied into the listener because the table is a local that ends with this
    // function. The sound comes first, ahead of actions that leave or reload the scene.
    b->onClick.AddListener([action = entries[i].action] {
      KitFlow::PlaySound(SoundType::ButtonPressed);
      action();
    });
  }

  // Below the last row of buttons, clear of it.
  const Vector2 logSize{1040, 660};
  GameObject* logPanel = MakeNode(root, "LogPanel", {{0.5f, 0}, {0, 30}, logSize});
  OnWideScreens(logPanel, {{0.5f, 0}, {480, 40}, logSize}, 0.85f)->fitToCanvas = OrientationLayout::Fit::Always;
  logPanel->AddComponent<Image>()->sprite = UiArt::Panel(
      logSize.x, logSize.y, {{0.04f, 0.03f, 0.12f, 0.92f}, {0.02f, 0.02f, 0.08f, 0.92f}, Palette::CardBorder, 3, 30});
  MakeLabel(logPanel->transform(), "Heading", AsIs("LOG"), {{0, 1}, {30, -10}, {200, 60}},
            {.size = 40, .color = Palette::Gold, .alignment = TextAnchor::MiddleLeft, .bold = true});
  auto* view = logPanel->AddComponent<LogView>().get();
  // This hint is only the starting text; LogView overwrites it instead of adding to it.
  view->text = MakeLabel(logPanel->transform(), "Lines", AsIs("Press INITIALISE, then a video button."),
                         {{0.5f, 1}, {0, -104}, {990, 540}},
                         {.size = 30, .color = Palette::InkSoft, .alignment = TextAnchor::UpperLeft});
  // The advert configuration as it stands, beside the log's heading (a server fetch shows
  // here); three lines at most, the rest cut, kept inside the border and above the log.
  logPanel->AddComponent<AdConfigView>()->text =
      MakeLabel(logPanel->transform(), "AdConfig", AsIs(AdConfigView::Describe()), {{1, 1}, {-24, -16}, {740, 84}},
                {.size = 22, .color = Palette::Accent, .alignment = TextAnchor::UpperRight});
  // The adverts lie over the buttons and the log.
  icon->transform()->SetAsLastSibling();
  // Moved after the icon, so the native advert is the last sibling and lies on top where the two
  // overlap. Anything added to the root below this point would cover both.
  native->transform()->SetAsLastSibling();
}
