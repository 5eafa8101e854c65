#pragma once
// The coin store as every scene places it: its own canvas over the scene's, the store
// panel with one card per item (icon, name, price) and the confirmation dialog. Only the
// first store of a run stays; the copies that later scenes place remove themselves.
#include "scenes/UiStyle.h"

#include "platform/engine/Object.h"

class Button;
class TMK_StoreManager;
class Transform;

// The placed store; it reads empty once this copy has removed itself.
Ref<TMK_StoreManager> PlaceStore();
// A round store button for any screen: opens the live store, with game time stopped or not.
Button* MakeStoreButton(Transform* parent, const UiStyle::Box& box, bool stopTime);
