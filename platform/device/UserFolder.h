#pragma once
// The game's own folder under one of the XDG base directories: the data folder (saves,
// preferences) and the cache folder (data that can always be made again).
#include <string>

#include "platform/engine/Log.h"

namespace UserFolder {
// `override` when set, else $<variable>/spintops, else $HOME/<underHome>/spintops. Created
// when missing; a failure is logged at `level` naming `what`, once until the folder is made,
// and the path still answered.
std::string Resolve(const std::string& override, const char* variable, const char* underHome, const char* what,
                    Log::Level level);
}  // namespace UserFolder
