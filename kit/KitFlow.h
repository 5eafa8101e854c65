#pragma once
// What every kit screen does the same way: the button sound and the menu music when the
// sound controller is there, leaving for another scene through the screen fader, directly or
// by way of the loading screen, and reading its own scene's advert settings when it starts.
#include "core/Enumerations.h"

namespace KitFlow {
// Plays one effect; silent when there is no sound controller.
void PlaySound(SoundType sound);
// Keeps (or starts) the menu music loop.
void PlayMenuMusic();
// Starts the gameplay loop when no music plays: a level entered straight from another level
// (retry, next) comes after the last one's result stopped it.
void PlayGamePlayMusicIfSilent();
// Fades out, loads `target` (or the loading screen, which then loads `target`), fades in.
void LoadScene(Scenes target, bool throughLoadingScreen, float fadeDuration);

// Read by each screen and the level controller for its own scene when it starts: the advert
// type, sequence and on/off flag as they stand (the server's, once its reply came). No screen
// shows an advert of its own in this game, so the reading decides nothing visible: it is
// written to the log at information level.
void ReadSceneAdverts(Scenes scene);
}  // namespace KitFlow
