/*
 * Rebuilds a three-line description of the advert settings on each Update, reading them afresh,
 * and writes it to the text when it differs from what is shown.
 */
#include "scenes/AdConfigView.h"

#include "core/TMKSettings.h"
#include "monetization/PWSettings.h"
#include "serverconfig/TMK_Initializer.h"

namespace {
// "VUNGLEREWARDEDVIDEO" reads as "VUNGLE" where room is short.
std::string Network(RewardedAdSequence::AdvertType type) {
  std::string name = ToString(type);
  // The suffix is 13 letters long, so a 19-letter name keeps its first 6; names without the suffix
  // pass unchanged.
  if (name.ends_with("REWARDEDVIDEO")) name.resize(name.size() - 13);
  return name;
}
}  // namespace

std::string AdConfigView::Describe() {
  std::string scenes;
  for (const auto& e : TMKSettings::Instance()->AdvertisementSequence) {
    scenes += (scenes.empty() ? "" : " · ") + ToString(e.SceneName) + " #" + std::to_string(e.SequenceID) + " " +
              ToString(e.AdType) + (e.Use ? " on" : " off");
  }
  // The first two sequences by name, the rest counted: the view has three short lines.
  const auto& list = PWSettings::Instance()->RewardedAdSequences;
  std::string sequences;
  for (std::size_t i = 0; i < list.size() && i < 2; ++i) {
    const RewardedAdSequence& r = list[i];
    // Index 2 with networks A and B reads "2: A/B" when Alt is set and "2: A>B" when not.
    sequences += (sequences.empty() ? "" : " · ") + std::to_string(r.Index) + ": " + Network(r.PrimaryNetwork) +
                 (r.Alt ? "/" : ">") + Network(r.SecondaryNetwork);
  }
  // With five sequences this adds " · +3 more".
  if (list.size() > 2) sequences += " · +" + std::to_string(list.size() - 2) + " more";
  return TMK_Initializer::DescribeSwitches() + "\n" + (scenes.empty() ? "no scene entries" : scenes) + "\n" +
         "rewarded " + (sequences.empty() ? "none" : std::to_string(list.size()) + ": " + sequences);
}

void AdConfigView::Update() {
  if (!text) return;
  std::string now = Describe();
  if (now != text->text) text->text = std::move(now);
}
