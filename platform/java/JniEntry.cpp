// The game's library as the VM sees it. JNI_OnLoad is called when Java loads libspintops.so
// (Android, the Java-first launcher); JNI_OnLoad_spintops when the game is linked into the
// executable that started the VM (the desktop game, the tests), which Java's
// System.loadLibrary("spintops") finds in the process itself.
#include <jni.h>

#include "platform/java/JavaVm.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) { return JavaVm::Bind(vm); }

// A library linked into its program must ask for JNI 1.8 at least.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_spintops(JavaVM* vm, void*) {
  return JavaVm::Bind(vm) == JNI_ERR ? JNI_ERR : JNI_VERSION_1_8;
}
