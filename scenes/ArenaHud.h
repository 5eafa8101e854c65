#pragma once
// The arena's match canvas ("GameCanvas"): the touch panel that steers, the counters, the
// countdown, the join log and the result card. Built hidden; the match manager shows it.
class Button;
class GameObject;
class PlayerEvent;
class Text;

struct ArenaHud {
  GameObject* canvas = nullptr;
  PlayerEvent* steering = nullptr;
  Text* knockOuts = nullptr;
  Text* topsLeft = nullptr;
  GameObject* counter = nullptr;
  Text* countDown = nullptr;
  GameObject* log = nullptr;
  Text* logText = nullptr;
  GameObject* result = nullptr;
  GameObject* win = nullptr;
  GameObject* loss = nullptr;
  Text* lossText = nullptr;
  Text* kills = nullptr;
  Text* rewardCoins = nullptr;
  Button* doubleCoins = nullptr;
  Button* back = nullptr;
  Button* playAgain = nullptr;
};

ArenaHud BuildArenaHud();
