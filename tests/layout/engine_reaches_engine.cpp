// Built by the layout test: an engine file may include the engine.
#include "platform/engine/Log.h"

void LayoutProbeEngine() { Log::Info("engine"); }
