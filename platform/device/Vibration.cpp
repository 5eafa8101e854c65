/*
 * Vibrate goes down a chain and stops at the first device that plays: video check, subsystem
 * start, haptic device, controller. The helpers share two file-level handles, opened on first
 * need. OpenSubsystems has to run before either rumble helper, because it clears handles that an
 * SDL shutdown has made invalid.
 */
#include "platform/device/Vibration.h"

#include <SDL.h>

#include <string>

#include "platform/engine/Log.h"

namespace {
constexpr Uint32 kMilliseconds = 400;
constexpr float kStrength = 0.75f;
// 0xC000 out of 0xFFFF is about 0.75, the same strength as kStrength on the controller's integer
// scale.
constexpr Uint16 kControllerStrength = 0xC000;
constexpr Uint32 kSubsystems = SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER;

// Devices stay open between vibrations; they are dropped when they stop answering.
SDL_Haptic* g_haptic = nullptr;
SDL_GameController* g_controller = nullptr;

bool OpenSubsystems() {
  // SDL_WasInit returns a mask, so both bits must be there; one subsystem alone is not enough.
  if (SDL_WasInit(kSubsystems) == kSubsystems) return true;
  // Handles from before an SDL_Quit went with it.
  g_haptic = nullptr;
  g_controller = nullptr;
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    Log::Info(std::string("Vibrate: no vibration support (") + SDL_GetError() + ")");
    return false;
  }
  return true;
}

SDL_Haptic* FindHaptic() {
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (!haptic) continue;
    // Rumble has to be initialised before it can be played, so a device returned from here is
    // ready for use. One that opens but cannot rumble is closed before the next is tried.
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) return haptic;
    SDL_HapticClose(haptic);
  }
  return nullptr;
}

SDL_GameController* FindController() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    // The index counts all joysticks, and SDL_GameControllerOpen takes that same index, so i is
    // passed on unchanged.
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (!controller) continue;
    if (SDL_GameControllerHasRumble(controller) == SDL_TRUE) return controller;
    SDL_GameControllerClose(controller);
  }
  return nullptr;
}

bool RumbleHaptic() {
  if (!g_haptic) g_haptic = FindHaptic();
  if (!g_haptic) return false;
  // On failure the false result lets Vibrate try the controller within the same call.
  if (SDL_HapticRumblePlay(g_haptic, kStrength, kMilliseconds) == 0) return true;
  SDL_HapticClose(g_haptic);  // unplugged; look again next time
  g_haptic = nullptr;
  return false;
}

bool RumbleController() {
  // Checked before use, so a replacement for an unplugged controller can be found in this same
  // call.
  if (g_controller && !SDL_GameControllerGetAttached(g_controller)) {
    SDL_GameControllerClose(g_controller);
    g_controller = nullptr;
  }
  if (!g_controller) g_controller = FindController();
  return g_controller &&
         SDL_GameControllerRumble(g_controller, kControllerStrength, kControllerStrength, kMilliseconds) == 0;
}
}  // namespace

void Vibration::Vibrate() {
  // Only a run with a window (SDL video up) has a device to shake.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    Log::Info("Vibrate (headless run, no device)");
    return;
  }
  if (!OpenSubsystems()) return;
  if (RumbleHaptic() || RumbleController()) return;
  Log::Info("Vibrate: no haptic device or controller with rumble");
}
