#pragma once
#include <cstddef>

// The arena of the MainMenu scene: table, pockets, spawn points, camera rig, tops, guns,
// the bomb, the top and table selection with the start button ("ArenaMenu" on the menu
// canvas shared with the kit's main menu; a canvas of its own when none is given), and the
// gameplay canvas ("GameCanvas").
class Transform;
void BuildArenaScene(Transform* menuCanvas);

// Pieces of the arena on their own, for building it at other sizes (the arena benchmark).
class ExplosionManager;
class GameObject;
// The scene's table: its radius, the height of its top face, and the ring its tops start on.
// Sized so that a match lasts about a minute: paint-ball hits slide a top some 3.5 units,
// so the spawn ring keeps 10 units of table behind every top.
inline constexpr float kArenaTableRadius = 22;
inline constexpr float kArenaTableTop = 11.5f;  // the bomb wanders just above, among the tops
inline constexpr float kArenaSpawnRadius = 12;
// The table of that radius with its rim and hole pockets and the abyss below.
void BuildArenaTable(float radius);
// A computer top as the match spawns it, in look number `look` (counted round the looks).
GameObject* BuildComputerTop(std::size_t look);
// The roaming bomb with its crosshair, warning and blast effect.
ExplosionManager* BuildArenaBomb();
