#include "core/SaveData.h"

SaveData::SaveData(bool ads, std::int32_t levels, std::int32_t coins, std::int32_t currentPlayer,
                   std::int32_t currentTop, std::vector<bool> players, std::vector<bool> tops,
                   std::int32_t adsCounter, std::int32_t adsConditionalCounter)
    : RemoveAds(ads),
      Level(levels),
      Coins(coins),
      CurrentPlayer(currentPlayer),
      CurrentTop(currentTop),
      PellamAdsCounter(adsCounter),
      PellamAdsConditionalCounter(adsConditionalCounter),
      isPlayerUnlocked(std::move(players)),
      isTopUnlocked(std::move(tops)) {}

SaveData SaveData::SaveObjectCreator() const {
  return SaveData(RemoveAds, Level, Coins, CurrentPlayer, CurrentTop, isPlayerUnlocked, isTopUnlocked,
                  PellamAdsCounter, PellamAdsConditionalCounter);
}
