// The native half of spintops.host.Launcher: Java started the process and loaded this
// library, and the game runs on the calling Java thread until it quits.
#include <jni.h>

#include <exception>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/device/DataFolder.h"
#include "platform/engine/Log.h"
#include "platform/java/JniText.h"

extern "C" JNIEXPORT jint JNICALL Java_spintops_host_Launcher_run(JNIEnv* env, jclass, jobjectArray javaArgs) {
  // Nothing thrown in the game may cross into the VM.
  try {
    std::vector<std::string> args;
    const jsize count = javaArgs ? env->GetArrayLength(javaArgs) : 0;
    for (jsize i = 0; i < count; ++i) {
      auto text = static_cast<jstring>(env->GetObjectArrayElement(javaArgs, i));
      args.push_back(JniText::FromJava(env, text));
      env->DeleteLocalRef(text);
    }
    // The host is the VM the game runs in: its class path holds the host class. As in an
    // Android process, the Java half hands in the data folder (--data-dir) or there is none.
    args.insert(args.end(), {"--host", "jvm"});
    DataFolder::RequireHandedIn();
    return RunCommandLine(args);
  } catch (const std::exception& e) {
    Log::Error(std::string("spintops: the game stopped: ") + e.what());
  } catch (...) {
    Log::Error("spintops: the game stopped");
  }
  return 70;
}
