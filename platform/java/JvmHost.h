#pragma once
// Java objects from the game's Java VM (see JavaVm). Host classes come from the class loader
// of the game's Java half, which on Android and with the Java-first launcher holds the
// host's classes too; on the desktop a host may add its own class path, loaded by a child
// of that loader, so hosts with different class paths can coexist in one VM and every one
// of them reaches the one spintops.host.Game.
#include <jni.h>

#include <string>

#include "platform/java/JavaHost.h"
#include "platform/java/JavaVm.h"

class JvmHost : public JavaHost {
 public:
  static constexpr const char* kChannelClass = JavaVm::kGameClass;

  // classPath: extra entries separated by ':' (jar files or class folders), or empty for
  // the VM's own class path. Starts the VM when the game is not inside one yet.
  explicit JvmHost(const std::string& classPath = "");
  ~JvmHost() override;
  JvmHost(const JvmHost&) = delete;
  JvmHost& operator=(const JvmHost&) = delete;

  std::unique_ptr<JavaObject> NewObject(const std::string& className) override;

  // A class (dotted name) from this host's class path, as a local reference owned by the
  // caller; null, with the reason logged, when it cannot be loaded.
  jclass FindClass(const std::string& className);

  static JNIEnv* Env() { return JavaVm::Env(); }
  static bool ClearException(JNIEnv* env, const std::string& context) { return JavaVm::ClearException(env, context); }

 private:
  // The class, or null with `failure` describing why.
  jclass LoadClass(JNIEnv* env, const std::string& className, std::string& failure);

  jobject loader_ = nullptr;  // global reference to the class loader
};
