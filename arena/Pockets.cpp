/*
 * Tells holes by name prefix alone; null is no hole.
 */
#include "arena/Pockets.h"

#include "platform/engine/GameObject.h"

bool IsHolePocket(const GameObject* zone) { return zone && zone->name().starts_with(kHolePocketName); }
