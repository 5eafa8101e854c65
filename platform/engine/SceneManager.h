#pragma once
// Scenes are functions that build their objects, registered by name. A load replaces
// every object that was not kept with DontDestroyOnLoad, at the end of the frame.
#include <functional>
#include <memory>
#include <string>

// A background scene load. Scenes here are ready as soon as they are asked for, so progress
// reaches 0.9 on the next frame and stays there while activation is held back; the scene is
// built at the end of the frame in which activation is allowed.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return scene_; }

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
  long requestedFrame_ = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  static void Register(const std::string& name, Builder builder);
  // Takes a scene out of the game again (tests of a build without it).
  static void Unregister(const std::string& name);
  static bool Exists(const std::string& name);
  // Returns false (and logs) for a scene that is not registered.
  static bool LoadScene(const std::string& name);
  // Empty (and logged) for a scene that is not registered.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static const std::string& ActiveSceneName();
  static bool HasPendingLoad();

  // Engine side: runs the requested load, if any.
  static void ProcessPendingLoad();
  // Builds the scene right now (first scene of a run, tests).
  static bool LoadSceneNow(const std::string& name);
  static void Reset();
};
