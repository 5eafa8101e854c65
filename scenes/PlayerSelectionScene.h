#pragma once
// The PlayerSelection scene: the kit game's characters one at a time, each a top spinning
// on a slowly turning pedestal in the 3D view, with its name, speed, power and grip bars,
// the unlock hint or purchase button, browse arrows, the coin balance, play and back.
void BuildPlayerSelectionScene();
