#pragma once
// Java objects from a real JVM embedded through JNI. The JVM is created once per process
// (a second creation fails) and never destroyed; each host loads its classes through its
// own class loader over its class path, so hosts with different class paths can coexist.
// The Java side answers the game through the native method
//   spintops.host.Game.sendMessage(String objectName, String operation, String text)
// which this host registers when its class path provides that class.
#include <jni.h>

#include <string>

#include "platform/java/JavaHost.h"

class JvmHost : public JavaHost {
 public:
  static constexpr const char* kChannelClass = "spintops.host.Game";

  // classPath: entries separated by ':' (jar files or class folders).
  explicit JvmHost(const std::string& classPath);
  ~JvmHost() override;
  JvmHost(const JvmHost&) = delete;
  JvmHost& operator=(const JvmHost&) = delete;

  std::unique_ptr<JavaObject> NewObject(const std::string& className) override;

  // A class (dotted name) from this host's class path, as a local reference owned by the
  // caller; null, with the reason logged, when it cannot be loaded.
  jclass FindClass(const std::string& className);

  // The calling thread's JNI environment (the thread is attached when it was not);
  // null when no JVM could be started.
  static JNIEnv* Env();

  // Clears a pending Java exception and logs it with `context`; true when there was one.
  static bool ClearException(JNIEnv* env, const std::string& context);

 private:
  // The class, or null with `failure` describing why.
  jclass LoadClass(JNIEnv* env, const std::string& className, std::string& failure);

  jobject loader_ = nullptr;  // global reference to the class loader
};
