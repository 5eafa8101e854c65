#pragma once
// Every sound of the game, synthesised in code: the splash sting, the menu and gameplay
// music loops, and the effects. A clip is made on its first request and then kept.
//
// Names: "GameSplash", "MenusMusic", "GamePlayMusic", "LevelComplete", "LevelFailed",
// "ButtonPress", "CountDown", "VirtualItemPurchase", "TopHit1", "TopHit2", "TopHit3",
// "PocketFall", "Blast".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

class SoundBank {
 public:
  // The clip, or nullptr with a warning for a name the bank does not know.
  static std::shared_ptr<AudioClip> Get(std::string_view name);
  static const std::vector<std::string>& Names();
};
