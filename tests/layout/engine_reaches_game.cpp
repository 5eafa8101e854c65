// Built by the layout test, which expects this to fail: the engine may not include game code.
#include "core/GameManager.h"

void LayoutProbeGame() { GameManager::Instance(); }
