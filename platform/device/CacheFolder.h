#pragma once
// The cache folder: data the game can always make again (synthesised sounds) is kept here
// so later starts skip the work. Created on first use.
#include <string>

class CacheFolder {
 public:
  // $XDG_CACHE_HOME/spintops, else ~/.cache/spintops, unless overridden.
  static std::string Path();
  static void SetOverride(const std::string& path);
};
