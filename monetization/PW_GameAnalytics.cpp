/*
 * Turns level, scene and cross-promotion events into text and hands it to Pursewise::ShowMessage,
 * which writes it only while the settings enable logs. Set-up loads the template and creates the
 * object it names under this component's object. The events read nothing from that set-up, so they
 * work the same when the template is absent.
 */
#include "monetization/PW_GameAnalytics.h"

#include "monetization/Pursewise.h"
#include "platform/device/Resources.h"
#include "platform/engine/GameObject.h"

namespace {
// Shared wording of the six cross-promotion events: "Icon Shown", "Foo" and "Android" give "Game
// Analytics: PellamAds Icon Shown -> Application Name : Foo Platform: Android".
std::string CrossPromo(const char* what, const std::string& name, const std::string& platform) {
  return std::string("Game Analytics: PellamAds ") + what + " -> Application Name : " + name + " Platform: " + platform;
}
}  // namespace

void PW_GameAnalytics::InititalizeAnalytics() {
  Pursewise::ShowMessage("Setting up GameAnalytics !");
  GameAnalyticsTemplate = Resources::Load(kTemplatePath);
  // A missing resource, a template that is not a JSON object, or a "name" that is absent or not a
  // string ends set-up without a child object. The string test matters because get<std::string>()
  // throws on another JSON type.
  if (!GameAnalyticsTemplate || !GameAnalyticsTemplate->is_object()) return;
  auto name = GameAnalyticsTemplate->find("name");
  if (name == GameAnalyticsTemplate->end() || !name->is_string()) return;
  GameObject::Create(name->get<std::string>())->transform()->SetParent(transform());
}

void PW_GameAnalytics::SceneLoadEvent(const std::string& LevelName) {
  Pursewise::ShowMessage("Game Analytics: Scene Started -> Scene Name : " + LevelName);
}
void PW_GameAnalytics::SceneLoadEvent(const std::string& LevelName, int LevelIndex) {
  Pursewise::ShowMessage("Vantor Analytics: Scene Started -> Scene Name : " + LevelName +
                         " | Level : " + std::to_string(LevelIndex));
}
// The level arrives as text; the facade has already converted its integer with std::to_string.
void PW_GameAnalytics::LevelCompleteEvent(const std::string& LevelIndex) {
  Pursewise::ShowMessage("Vantor Analytics: Level Completed -> Level : " + LevelIndex);
}
void PW_GameAnalytics::LevelFailedEvent(const std::string& LevelIndex) {
  Pursewise::ShowMessage("Vantor Analytics: Level Failed -> Level : " + LevelIndex);
}
void PW_GameAnalytics::IconAdShown(const std::string& n, const std::string& p) {
  Pursewise::ShowMessage(CrossPromo("Icon Shown", n, p));
}
void PW_GameAnalytics::InterstitialAdShown(const std::string& n, const std::string& p) {
  Pursewise::ShowMessage(CrossPromo("Interstitial Shown", n, p));
}
void PW_GameAnalytics::NativeAdShown(const std::string& n, const std::string& p) {
  Pursewise::ShowMessage(CrossPromo("NativeAd Shown", n, p));
}
void PW_GameAnalytics::IconAdClicked(const std::string& n, const std::string& p) {
  Pursewise::ShowMessage(CrossPromo("Icon Clicked", n, p));
}
void PW_GameAnalytics::InterstitialAdClicked(const std::string& n, const std::string& p) {
  Pursewise::ShowMessage(CrossPromo("Interstitial Clicked", n, p));
}
void PW_GameAnalytics::NativeAdClicked(const std::string& n, const std::string& p) {
  Pursewise::ShowMessage(CrossPromo("NativeAd Clicked", n, p));
}
void PW_GameAnalytics::ShowLog(const std::string& message) { Pursewise::ShowMessage(message); }
