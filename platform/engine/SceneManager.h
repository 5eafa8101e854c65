#pragma once
// Scenes are functions that build their objects, registered by name. A load replaces
// every object that was not kept with DontDestroyOnLoad, at the end of the frame.
#include <functional>
#include <string>

class SceneManager {
 public:
  using Builder = std::function<void()>;
  static void Register(const std::string& name, Builder builder);
  static bool Exists(const std::string& name);
  // Returns false (and logs) for a scene that is not registered.
  static bool LoadScene(const std::string& name);
  static const std::string& ActiveSceneName();
  static bool HasPendingLoad();

  // Engine side: runs the requested load, if any.
  static void ProcessPendingLoad();
  // Builds the scene right now (first scene of a run, tests).
  static bool LoadSceneNow(const std::string& name);
  static void Reset();
};
