#pragma once
// One Hundred Bullets bought in the store: the controlled top's gun fires twice as fast for
// one level, about a hundred balls more. A top a shield brings in keeps the rate.
class GameObject;

namespace RapidFire {
inline constexpr float kFactor = 2;

// Uses one stored One Hundred Bullets on the gun of `top`; a top without a gun uses none.
// True when one was used.
bool GiveStored(GameObject* top);
// The gun of `fresh` fires at the rate of the gun of `fallen` (the usual rate when it had none).
void CarryOver(GameObject* fallen, GameObject* fresh);
}  // namespace RapidFire
