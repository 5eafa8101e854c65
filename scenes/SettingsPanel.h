#pragma once
// The settings panel every screen with a gear opens: music and effect sliders, the trials'
// ghost switch, save, cancel and close. `afterButton` runs after each of its buttons has done its work (the caller's
// button sound, or resuming a paused level).
#include <functional>

class GameObject;
class Transform;

GameObject* BuildSettingsPanel(Transform* parent, const std::function<void()>& afterButton);
