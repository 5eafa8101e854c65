#pragma once
// Every sound of the game by name. The sounds are made off the main thread from the first
// request on (or from Prepare, or from Release after a held Prepare): the two music loops
// on a thread each, the effects one after another on a third, the splash sting first.
// Each is kept in the cache folder under its name and its recipe's digest, so later
// starts load it instead (the two music loops are streamed from there while they play,
// never held); a cache file that does not load (damaged, cut short, another digest) is
// made again and rewritten, never played.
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
  // Heard: every sound is made or loaded. Silent: for a run that no one hears (headless,
  // to the dummy driver), every name gives a clip without samples, which plays nothing.
  enum class Output { Heard, Silent };
  // Now: the workers start at once. Held: they wait for Release, so that a start-up does
  // not share its cores with them before its first frame is on screen.
  enum class Start { Now, Held };
  // Names every sound and starts making them (or holds that); later calls do nothing.
  static void Prepare(Output output = Output::Heard, Start start = Start::Now);
  // Starts the workers a held Prepare kept back; nothing otherwise.
  static void Release();
  // The clip at once, perhaps still in the making (a source asked to play it starts when
  // it is ready); nullptr with a warning for a name the bank does not know.
  static std::shared_ptr<AudioClip> Get(std::string_view name);
  static const std::vector<std::string>& Names();
  // Waits until every sound is made or loaded (releasing held workers first), and starts
  // the sources waiting on them.
  static void Finish();
  // Finishes, then forgets every clip: the next request loads or makes them afresh. Part
  // of Engine::Reset.
  static void Reset();
};
