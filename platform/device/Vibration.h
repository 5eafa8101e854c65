#pragma once
// One short vibration of the device: the first haptic device's rumble, else a game
// controller's rumble. Without either, and always in headless runs (no SDL video), it
// writes one information line instead and nothing else happens.
namespace Vibration {
void Vibrate();
}
