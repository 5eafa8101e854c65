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
  // The selected host; the desktop host until something else is selected.
  static JavaHost* Current();
};
