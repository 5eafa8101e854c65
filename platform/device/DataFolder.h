#pragma once
// The persistent data folder: saves and preferences live here. Created on first use.
#include <string>

class DataFolder {
 public:
  // $XDG_DATA_HOME/spintops, else ~/.local/share/spintops, unless overridden (--data-dir).
  static std::string Path();
  static void SetOverride(const std::string& path);
  static std::string Join(const std::string& fileName);
};
