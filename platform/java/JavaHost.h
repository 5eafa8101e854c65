#pragma once
// Where Java objects come from: the built-in desktop host (default), a real JVM, or none.
#include <memory>
#include <string>

#include "platform/java/JavaObject.h"

class JavaHost {
 public:
  virtual ~JavaHost() = default;
  // Null, with the reason logged, when the class or its no-argument constructor is missing.
  virtual std::unique_ptr<JavaObject> NewObject(const std::string& className) = 0;

  // Replaces the host for objects created from now on; null means no host at all.
  // Objects already made keep working.
  static void Select(std::unique_ptr<JavaHost> host);
  // The selected host. Until one is selected: the desktop host on desktop builds; on a
  // device build none at all, with one error line, since a stand-in there would pay
  // rewards without an advert.
  static JavaHost* Current();
  // The host used before any selection, for a desktop or a device build.
  static std::unique_ptr<JavaHost> Default(bool deviceBuild);
};
