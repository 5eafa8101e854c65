#pragma once
// The persistent data folder: saves and preferences live here. Created on first use.
#include <string>

class DataFolder {
 public:
  // The folder handed in (--data-dir; on a device, the app's own files folder from the Java
  // half), else on the desktop $XDG_DATA_HOME/spintops or ~/.local/share/spintops. Empty when
  // a folder must be handed in and none was: the progress then lives in memory only.
  static std::string Path();
  static void SetOverride(const std::string& path);
  // The process started the Android way (Java first): the folder is whatever the Java half
  // hands in, never a guess from $HOME, which an Android process does not have. Always so
  // on a device build.
  static void RequireHandedIn();
  // fileName in the folder; empty when there is no folder.
  static std::string Join(const std::string& fileName);

  // Why nothing can be saved without a folder, in the words the player's notice shows.
  static constexpr const char* kNoFolder = "no data folder was handed in";
};
