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
// The table of that radius with its rim and hole pockets and the abyss below; the scene's
// radius is ArenaTableRadius(), its top face at height ArenaTableTop(), and its tops start
// on a ring of radius ArenaSpawnRadius().
void BuildArenaTable(float radius);
float ArenaTableRadius();
float ArenaTableTop();
float ArenaSpawnRadius();
// A computer top as the match spawns it, in look number `look` (counted round the looks).
GameObject* BuildComputerTop(std::size_t look);
// The roaming bomb with its crosshair, warning and blast effect.
ExplosionManager* BuildArenaBomb();
