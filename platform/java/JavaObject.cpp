/*
 * Creates Java objects through the current host, or warns and returns null when there is none.
 */
#include "platform/java/JavaObject.h"

#include "platform/engine/Log.h"
#include "platform/java/JavaHost.h"

std::unique_ptr<JavaObject> JavaObject::New(const std::string& className) {
  JavaHost* host = JavaHost::Current();
  if (!host) {
    Log::Warning("No Java host: " + className + " cannot be created");
    return nullptr;
  }
  return host->NewObject(className);
}
