#pragma once
// The studio's cross-promotion adverts as objects: a corner icon, a native card and a
// full-screen interstitial, each advertising one of the studio's other games with painted
// cover art. They are built hidden; a scene shows them.
class GameObject;
class Transform;

namespace CrossPromoAdverts {
// The icon in the settings' corner (bottom left or right) of `parent`.
GameObject* MakeIcon(Transform* parent);
// A card along the bottom of `parent`: cover, name, line and an install button.
GameObject* MakeNative(Transform* parent);
// Its own canvas, kept across scene loads. The close button appears `dismissDelay`
// seconds after the advert is shown with Show.
GameObject* MakeInterstitial(float dismissDelay);
// Shows the interstitial and starts its dismiss button's delay.
void ShowInterstitial(GameObject* advert);
}  // namespace CrossPromoAdverts
