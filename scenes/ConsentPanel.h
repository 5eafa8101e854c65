#pragma once
// The privacy consent panel: the question, accept and decline, the privacy page link and
// the stored answer. It lives with the advert facade for the whole run, hidden until the
// facade is asked to show it (the menu's privacy button, the monetization demo).
class GameObject;
class Pursewise;

namespace ConsentPanel {
inline constexpr const char* kObjectName = "ConsentPanel";
inline constexpr int kSortingOrder = 31500;
// Builds the panel for the facade's consent component, once per facade.
void PlaceFor(Pursewise* facade);
// Places the panel once the facade on this object has woken up (scenes build their
// objects before any of them wakes up); a facade copy that removes itself gets none.
void AttachTo(GameObject* facadeObject);
}  // namespace ConsentPanel
