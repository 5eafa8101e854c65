#pragma once
// The arena of the MainMenu scene: table, pockets, spawn points, camera rig, tops, guns,
// the bomb, the top and table selection with the start button ("ArenaMenu" on the menu
// canvas shared with the kit's main menu; a canvas of its own when none is given), and the
// gameplay canvas ("GameCanvas"). Its pieces are in scenes/ArenaPrefabs.h.
class Transform;
void BuildArenaScene(Transform* menuCanvas);
