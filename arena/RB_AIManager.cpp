/*
 * Runs a match from countdown to payout and holds the list of tops still in play. StartMatch
 * starts the countdown, which starts the spawner and later releases the tops; tops enter and leave
 * through AddToAI and RemoveFromAI, and the last removal that leaves one top leads to GameWin.
 * CurrentState gates both endings, so coins are paid for the first one only. The manager also
 * keeps what the computer tops share while steering: the occupied marks and a map of the pockets,
 * refreshed at most once a frame.
 */
#include "arena/RB_AIManager.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdint>

#include "arena/CameraFollow.h"
#include "arena/RB_Collision.h"
#include "bridge/SendMsgAndroidUtil.h"
#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/SaveData.h"
#include "core/SoundControllerLink.h"
#include "core/TMKSettings.h"
#include "core/TMK_SaveLoad.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessReset.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SingletonCopy.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/ScreenFader.h"
#include "platform/ui/Text.h"

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
void SetText(const Ref<Text>& label, const Words& words) {
  if (label) LocalizedText::Show(label.get(), words);
}
void SetText(const Ref<Text>& label, const std::string& number) { SetText(label, AsIs(number)); }
std::string UpperCase(std::string text) {
  // toupper is undefined for negative values, hence the unsigned char. It works byte by byte, so
  // multi-byte letters are not converted as letters.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}
}  // namespace

void RB_AIManager::Awake() { KeepFirstCopy(instance_, this); }

void RB_AIManager::OnEnable() {
  Ref<RB_AIManager> self(this);
  rewardSubscription_ = Pursewise::AddOnRewardedVideoCompleted([self] {
    // The event is not tied to this match, so it counts only if this manager is still there and
    // asked for the doubling.
    if (self && self->doubleCoinsRequested_) self->RewardedVideoCompleted();
  });
}

void RB_AIManager::OnDisable() {
  if (rewardSubscription_ != 0) Pursewise::RemoveOnRewardedVideoCompleted(rewardSubscription_);
  rewardSubscription_ = 0;
}

void RB_AIManager::OnDestroy() {
  // A surplus copy being destroyed must not clear the instance that was kept.
  if (instance_.get() == this) instance_.reset();
}

void RB_AIManager::StartMatch() {
  // Must come before the countdown, whose spawner reads ShuffledNames by index.
  GetRandomNames();
  CurrentState = GameState::None;
  Show(MMCanvas, false);
  Show(GPCanvas, true);
  StartCoroutine(CountDownRoutine());
  Pursewise* facade = Pursewise::Instance();
  Show(DoubleCoins, facade && facade->IsRewardedVideoAvailable(0));
}

void RB_AIManager::GetRandomNames() {
  ShuffledNames.clear();
  std::stack<std::string> deck = CreateShuffledDeck(DummyNames);
  while (!deck.empty()) {
    ShuffledNames.push_back(UpperCase(deck.top()));
    deck.pop();
  }
}

Coroutine RB_AIManager::CountDownRoutine() {
  Show(Counter, true);
  Show(Log, true);
  SetText(CountDown, AsIs("3"));
  co_await WaitForSeconds{1};
  // Spawning runs alongside the countdown: it starts at second 1 and the release comes at about
  // second 5, which leaves the tops some four seconds to join.
  StartCoroutine(SpawnerRoutine());
  SetText(CountDown, AsIs("2"));
  co_await WaitForSeconds{1};
  SetText(CountDown, AsIs("1"));
  co_await WaitForSeconds{1};
  SetText(CountDown, Say("arena.go"));
  co_await WaitForSeconds{1};
  Show(Counter, false);
  co_await WaitForSeconds{1};
  // The release is a single pass over the list, so a top has to be registered by now to be set
  // moving here.
  for (const Ref<RB_Collision>& top : RB_AIs) {
    if (top) top->AutoMove = true;
  }
  Show(Log, false);
}

Coroutine RB_AIManager::SpawnerRoutine() {
  for (std::size_t i = 0; i < AIPrefabs.size(); ++i) {
    // With more prefabs than names the rest are numbered from one: index 7 becomes "TOP 8".
    std::string name = i < ShuffledNames.size() ? ShuffledNames[i] : "TOP " + std::to_string(i + 1);
    GameObject* top = AIPrefabs[i] ? AIPrefabs[i]() : nullptr;
    if (top) {
      if (i < AISpawns.size() && AISpawns[i]) {
        top->transform()->SetPosition(AISpawns[i]->position());
        top->transform()->SetRotation(AISpawns[i]->rotation());
      }
      top->SetName(name);
    }
    SetText(LogText, Say("arena.joins", {name, std::to_string(i), std::to_string(AICount)}));
    co_await WaitForSeconds{Random::Range(0.2f, 0.5f)};
  }
  SetText(LogText, Say("arena.allIn"));
}

// Counts the others, leaving out one top for the player: 8 registered shows 7.
void RB_AIManager::ShowTopsLeft() { SetText(BallsLeft, std::to_string(static_cast<int>(RB_AIs.size()) - 1)); }

void RB_AIManager::AddToAI(RB_Collision* ai) {
  RB_AIs.emplace_back(ai);
  ShowTopsLeft();
}

void RB_AIManager::RemoveFromAI(RB_Collision* ai, bool isPlayer) {
  auto it = std::find_if(RB_AIs.begin(), RB_AIs.end(), [ai](const Ref<RB_Collision>& t) { return t.get() == ai; });
  // A top already removed ends here, so a repeated call neither changes the count nor decides the
  // match again.
  if (it == RB_AIs.end()) return;
  RB_AIs.erase(it);
  ShowTopsLeft();
  if (!isPlayer && RB_AIs.size() == 1) GameWin();
}

const std::vector<Ref<Transform>>& RB_AIManager::TablePockets() {
  // The tag search runs once and later calls reuse its list; positions are read anew by
  // TablePocketMap.
  if (pockets_) return *pockets_;
  pockets_.emplace();
  float lowest = 1e9f;
  for (const Ref<Transform>& spawn : AISpawns) {
    if (spawn) lowest = std::min(lowest, spawn->position().y);
  }
  for (GameObject* pocket : GameObject::FindGameObjectsWithTag("Out")) {
    // Keeps zones no more than 3 units below the lowest spawn point: with spawns at height 0, one
    // at -2 stays and one at -10 is dropped. Without spawn points none qualifies.
    if (pocket->transform()->position().y >= lowest - 3) pockets_->emplace_back(pocket->transform());
  }
  return *pockets_;
}

const RB_AIManager::PocketMap& RB_AIManager::TablePocketMap() {
  // Every computer top asks each frame; only the first call does the work, so a pocket moved later
  // in the frame is seen in the next.
  if (pocketsFrame_ == Time::frameCount()) return pocketMap_;
  pocketsFrame_ = Time::frameCount();
  PocketMap& map = pocketMap_;
  // Most frames no pocket moved (to the bit): the middle and the rings stand as they are.
  std::vector<Vector3>& now = pocketsNow_;
  now.clear();
  for (const Ref<Transform>& pocket : TablePockets()) {
    if (pocket) now.push_back(pocket->position());
  }
  auto same = [](Vector3 a, Vector3 b) {
    return std::bit_cast<std::array<std::uint32_t, 3>>(a) == std::bit_cast<std::array<std::uint32_t, 3>>(b);
  };
  if (std::equal(now.begin(), now.end(), map.points.begin(), map.points.end(), same)) return map;
  // The swap leaves the old points in pocketsNow_, which is cleared at the next refresh, so both
  // buffers keep their storage.
  map.points.swap(now);
  map.middle = {};
  for (const Vector3& p : map.points) map.middle += p / static_cast<float>(map.points.size());
  map.rings.clear();
  for (const Vector3& p : map.points) map.rings.push_back(Vector2(p.x - map.middle.x, p.z - map.middle.z).Magnitude());
  // AnyWithin searches the rings by halves and needs them in ascending order.
  std::sort(map.rings.begin(), map.rings.end());
  return map;
}

bool RB_AIManager::PocketMap::AnyWithin(Vector3 at, float reach) const {
  // A pocket at ring r is at least |r - d| from a point at d from the middle. The slack
  // covers rounding, so a pocket the exact test would count is never ruled out.
  const float slack = 0.01f;
  const float d = Vector2(at.x - middle.x, at.z - middle.z).Magnitude();
  auto nearest = std::lower_bound(rings.begin(), rings.end(), d - reach - slack);
  // With rings 4 and 9 and a point at d = 6, reach 1 looks in 4.99 to 7.01 and finds none, while
  // reach 2 looks in 3.99 to 8.01 and finds 4. True means only that a pocket may be near, since
  // direction is ignored; the caller still tests each distance.
  return nearest != rings.end() && *nearest <= d + reach + slack;
}

// Marks have to be set through here: ClearOccupied visits only the tops on this list, so a flag
// set directly would stay.
void RB_AIManager::MarkOccupied(RB_Collision& top) {
  if (top.Occupied) return;
  top.Occupied = true;
  occupied_.emplace_back(&top);
}

void RB_AIManager::ClearOccupied() {
  for (const Ref<RB_Collision>& top : occupied_) {
    if (top) top->Occupied = false;
  }
  occupied_.clear();
}

bool RB_AIManager::InEndgame() const {
  // Needs a moving top as well as a short list, since the list is also short while the tops are
  // still joining.
  return CurrentState == GameState::None && RB_AIs.size() <= kEndgameTops &&
         std::any_of(RB_AIs.begin(), RB_AIs.end(), [](const Ref<RB_Collision>& top) { return top && top->AutoMove; });
}

void RB_AIManager::AddToPocket() {
  ++Pockets;
  SetText(PocketsText, std::to_string(Pockets));
}

// Reward must be set before the call; it is shown, added to the coins and saved in one go.
void RB_AIManager::PayMatchCoins() {
  SetText(RewardCoins, std::to_string(Reward));
  if (SaveData::Instance) SaveData::Instance->AddCoins(Reward);
  TMK_SaveLoad::SaveProgress();
}

void RB_AIManager::GameWin() {
  // A match is decided once: a top falling after that pays nothing more.
  if (CurrentState != GameState::None) return;
  SendMsgAndroidUtil::Instance()->ClickSelectBtn("GameWin");
  SetText(KillsFinal, Say("arena.knockOutsFinal", {std::to_string(Pockets)}));
  CurrentState = GameState::GameWin;
  // Four knock-outs pay 200 + 120 = 320.
  Reward = 200 + 30 * Pockets;
  PayMatchCoins();
  Show(GameComplete, true);
  Show(GameWinObj, true);
}

void RB_AIManager::GameLose(const std::string& killer) {
  if (CurrentState != GameState::None) return;
  SendMsgAndroidUtil::Instance()->ClickSelectBtn("GameFail");
  SetText(KillsFinal, Say("arena.knockOutsFinal", {std::to_string(Pockets)}));
  Reward = 30 * Pockets;
  // Doubling nothing is no offer, so the button goes.
  if (Reward == 0) Show(DoubleCoins, false);
  PayMatchCoins();
  if (auto* rig = FindObjectOfType<CameraFollow>()) rig->SwitchDefault();
  CurrentState = GameState::GameLoose;
  Show(GameComplete, true);
  Show(GameLooseObj, true);
  SetText(GameLooseText, killer.empty() ? Say("arena.loss.self") : Say("arena.loss.by", {killer}));
}

void RB_AIManager::SHowRewardedVideo() {
  Ref<RB_AIManager> self(this);
  doubleCoinsRequested_ = true;
  SendMsgAndroidUtil::Instance()->ClickWatchAdBtn("DoubleCoinWatch", [self] {
    if (!self) {
      ::Log::Warning("Double coins reward arrived after its match was left; nothing paid");
      return;
    }
    Show(self->DoubleCoins, false);
    self->RewardedVideoCompleted();
  });
}

void RB_AIManager::RewardedVideoCompleted() {
  // The host may answer twice, and the facade's event comes on top of it: one doubling a match.
  if (coinsDoubled_) {
    ::Log::Warning("Match coins were already doubled; this reward pays nothing more");
    return;
  }
  coinsDoubled_ = true;
  Show(DoubleCoins, false);
  ::Log::Info("Rewarded video call back Received. You can give your rewards here !");
  if (SaveData::Instance) SaveData::Instance->AddCoins(Reward);
  // Stored at once: quitting on the result panel must not lose a reward already watched.
  TMK_SaveLoad::SaveProgress();
  // Only the label needs the doubled figure, as the first half was paid at the match's end. A
  // Reward of 320 adds another 320 above and then shows 640; doubling before AddCoins would
  // overpay.
  Reward *= 2;
  SetText(RewardCoins, std::to_string(Reward));
}

namespace {
// Kept outside the manager so that the wish outlasts the scene reload.
bool playAgainAsked = false;
const ProcessReset resetPlayAgain([] { playAgainAsked = false; });
}  // namespace

void RB_AIManager::PlayAgain() {
  // A press during the fade must not leave a wish behind for a load already under way.
  if (StartLoadNextScene) return;
  playAgainAsked = true;
  LoadCurrentLevel();
}

bool RB_AIManager::TakePlayAgain() {
  // Read and cleared together, so one press counts for one reload.
  bool asked = playAgainAsked;
  playAgainAsked = false;
  return asked;
}

void RB_AIManager::LoadCurrentLevel() {
  if (StartLoadNextScene) return;
  SendMsgAndroidUtil::Instance()->ClickSelectBtn("BackToMainMenu");
  Time::SetTimeScale(1);
  ButtonPressedSFX();
  // Set before the fade begins, so further presses cannot queue a second load.
  StartLoadNextScene = true;
  float fade = TMKSettings::GetFadeDuration();
  ScreenFader::FadeIn(fade).LoadScene(SceneManager::ActiveSceneName()).FadeOut(fade);
}

void RB_AIManager::ButtonPressedSFX() {
  if (GameManager::Instance().IsSFXControllerAvailable()) {
    TMK_SFXControllerBase::Instance()->PlaySingleSFX(SoundType::ButtonPressed);
  }
}

void RB_AIManager::TablePurchasedSFX() {
  if (GameManager::Instance().IsSFXControllerAvailable()) {
    TMK_SFXControllerBase::Instance()->PlaySingleSFX(SoundType::VirtualItemPurchased);
  }
}
