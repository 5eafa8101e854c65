#pragma once
// The one Java VM of the process and the game's Java half in it (spintops.host.Game, in the
// game's own jar). There are two ways in and one path: on Android, and with the Java-first
// launcher, Java loads the game's library and the VM calls JNI_OnLoad; on the desktop the
// game starts a VM itself (libjvm is opened only then) and has Java load the game's library
// in the same way. Either way Bind() keeps the VM, registers the callback's native method
// and keeps the class loader that loaded the game's Java half, through which host classes
// are found by name from any thread (FindClass on a native thread sees system classes only).
#include <jni.h>

#include <string>

namespace JavaVm {

inline constexpr const char* kGameClass = "spintops.host.Game";
inline constexpr const char* kLibraryName = "spintops";

// JNI_OnLoad's work; never throws. Returns the JNI version the game needs.
jint Bind(JavaVM* vm);
// True once Bind has run in this process.
bool Bound();
// Desktop: starts a VM with the game's jar on its class path, then lets Java load the
// game's library. True when the VM is bound afterwards (also when it already was); the
// reason is logged when not.
bool Start();

// The calling thread's environment (attached as a daemon when it was not, and detached again
// when the thread ends); null without a VM.
JNIEnv* Env();
// The environment only when this thread is attached already, quietly null otherwise: for
// releasing references, which matters nothing once the VM is shutting down.
JNIEnv* AttachedEnv();
// The class loader of the game's Java half (a global reference), or null before Bind.
jobject GameLoader();

// Clears a pending Java exception; true, with its description, when there was one.
bool TakeException(JNIEnv* env, std::string& description);
// Clears a pending Java exception and logs it with `context`; true when there was one.
bool ClearException(JNIEnv* env, const std::string& context);

// Where the game's jar and libjvm are looked for (build-tree defaults; the environment
// variables SPINTOPS_GAME_JAR and JAVA_HOME override them).
std::string GameJarPath();
std::string LibJvmPath();

}  // namespace JavaVm
