#pragma once
// The arena's part of the main menu: the rows of tops and tables with their headings and
// the start button, in the band between the kit menu's title and its buttons.
class Button;
class GameObject;
class RectTransform;
class Transform;

struct ArenaMenu {
  GameObject* canvas = nullptr;  // the menu canvas it was built on
  RectTransform* topRow = nullptr;
  RectTransform* tableRow = nullptr;
  Button* start = nullptr;
};

// On `menuCanvas` ("ArenaMenu"), or on a canvas of its own when none is given.
ArenaMenu BuildArenaMenu(Transform* menuCanvas);
// One item of a selection row: its picture, highlight and buy button with the price.
GameObject* BuildSelectButton();
