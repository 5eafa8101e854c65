#pragma once
// The arena's prefabs: the pieces every scene with a table of tops is built from (the
// MainMenu arena, the kit's GamePlay scene, the tests and the benchmarks).
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"

class CameraFollow;
class ExplosionManager;
class GameObject;
class PaintballGun;
class RB_AI;
class RB_Player;
class Texture;
class Transform;
struct Material;

// The scene's table: its radius, the height of its top face, and the ring its tops start on.
// Sized so that a match lasts about a minute: paint-ball hits slide a top some 3.5 units,
// so the spawn ring keeps 10 units of table behind every top.
inline constexpr float kArenaTableRadius = 22;
inline constexpr float kArenaTableTop = 11.5f;  // the bomb wanders just above, among the tops
inline constexpr float kArenaSpawnRadius = 12;
inline constexpr float kArenaTopHeight = 1.0f;
// Holes on the diagonals, outside the spawn ring, where tops only go when pushed.
inline constexpr float kArenaHoleOffset = 11.3f;
inline constexpr float kArenaHoleRadius = 1.05f;
// Where the camera rig sits from the top it follows.
inline const Vector3 kArenaCameraOffset{0, -27, 14};

// The table of that radius in the given skin (the first skin when none is given), with its
// glowing edge, rim and hole pockets (tag "Out") and the abyss below.
GameObject* BuildArenaTable(float radius = kArenaTableRadius, std::shared_ptr<Material> skin = nullptr);
// A table laid out otherwise: its radius and skin, holes where given (x, z from the centre),
// and every piece under `parent` when one is given (a kit level's own table).
struct ArenaTableLayout {
  float radius = kArenaTableRadius;
  std::shared_ptr<Material> skin;
  std::vector<Vector2> holes{{kArenaHoleOffset, kArenaHoleOffset},
                             {-kArenaHoleOffset, kArenaHoleOffset},
                             {kArenaHoleOffset, -kArenaHoleOffset},
                             {-kArenaHoleOffset, -kArenaHoleOffset}};
  Transform* parent = nullptr;
};
GameObject* BuildArenaTable(const ArenaTableLayout& layout);

// Tops as a match spawns them: tag "RB", layer 8, an upright cylinder that turns only about
// the vertical, with its spinning visual, hit and pocket sounds and a paint-ball gun.
// Computer looks are counted round; a player top is built in look `look` of the five player
// looks (a kit character's `topLook`), also counted round, with the player's mark under it:
// a ring in a colour of its own ("PlayerMark").
inline constexpr std::size_t kArenaRivals = 7;  // computer tops in an arena match
inline constexpr std::size_t kPlayerTopLooks = 5;
RB_AI* BuildComputerTop(std::size_t look);
RB_Player* BuildPlayerTop(std::size_t look);
// Player look `look` on its own, spinning in place: no body, sounds or gun (the display
// models of selection screens).
GameObject* BuildPlayerTopModel(std::size_t look);
// The selection tile's picture of player look `look`.
std::shared_ptr<Texture> PlayerTopIcon(std::size_t look);

// A paint ball, as the guns' pool hands them out.
GameObject* BuildPaintBall();
// A paint-ball gun on `top`'s front, firing from its muzzle.
PaintballGun* AddPaintballGun(Transform* top);

// The roaming bomb with its crosshair, warning and blast effect, all under `parent` when
// one is given (a kit level's own bomb goes with its level).
ExplosionManager* BuildArenaBomb(Transform* parent = nullptr);

// The camera rig with the main camera, looking down at `defaultTarget` from the offset;
// the rig follows whatever its Target becomes.
CameraFollow* BuildArenaCameraRig(Transform* defaultTarget);
