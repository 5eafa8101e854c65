#include "platform/java/JavaVm.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/java/HostMessage.h"
#include "platform/java/JniText.h"

namespace {
constexpr jint kJniVersion = JNI_VERSION_1_6;

// Doubles as the "bound" flag, read from any thread.
std::atomic<JavaVM*> g_vm{nullptr};
jobject g_loader = nullptr;  // global reference, set once by Bind

// The callback of the game's Java half. Nothing thrown here may reach the VM.
void JNICALL SendMessageFromJava(JNIEnv* env, jclass, jstring objectName, jstring operation, jstring text) {
  try {
    // The text is copied out now, since Java's references end when this call returns.
    HostMessage::Post(JniText::FromJava(env, objectName), JniText::FromJava(env, operation),
                      JniText::FromJava(env, text));
  } catch (const std::exception& e) {
    Log::Error(std::string("Java host: a message from Java was lost: ") + e.what());
  } catch (...) {
    Log::Error("Java host: a message from Java was lost");
  }
}

// FindClass expects slashes: "a.b.C" becomes "a/b/C".
std::string Slashed(std::string dotted) {
  for (char& c : dotted) {
    if (c == '.') c = '/';
  }
  return dotted;
}

// A thread the game attached leaves the VM when it ends: a thread that ends attached stays
// counted by the VM for good, and Android's runtime aborts the process for it. The key's
// value is the VM the thread was attached to; its destructor runs as the thread exits.
pthread_key_t g_attachedKey;
pthread_once_t g_attachedKeyOnce = PTHREAD_ONCE_INIT;

void DetachAtThreadEnd(void* vm) { static_cast<JavaVM*>(vm)->DetachCurrentThread(); }

void MakeAttachedKey() { pthread_key_create(&g_attachedKey, &DetachAtThreadEnd); }

void DetachWhenThreadEnds(JavaVM* vm) {
  pthread_once(&g_attachedKeyOnce, &MakeAttachedKey);
  pthread_setspecific(g_attachedKey, vm);
}

using CreateVm = jint(JNICALL*)(JavaVM**, void**, void*);
using CreatedVms = jint(JNICALL*)(JavaVM**, jsize, jsize*);

// The VM of this process: an existing one, or a new one over the game's jar.
JavaVM* OpenVm(JNIEnv** env) {
  const std::string library = JavaVm::LibJvmPath();
  void* jvm = ::dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!jvm) {
    const char* why = ::dlerror();
    Log::Error("Java host: libjvm cannot be opened (" + std::string(why ? why : library) + ")");
    return nullptr;
  }
  auto created = reinterpret_cast<CreatedVms>(::dlsym(jvm, "JNI_GetCreatedJavaVMs"));
  auto create = reinterpret_cast<CreateVm>(::dlsym(jvm, "JNI_CreateJavaVM"));
  if (!created || !create) {
    Log::Error("Java host: " + library + " is not a Java VM");
    return nullptr;
  }
  JavaVM* vm = nullptr;
  jsize count = 0;
  if (created(&vm, 1, &count) == JNI_OK && count > 0) {
    if (vm->GetEnv(reinterpret_cast<void**>(env), kJniVersion) == JNI_OK) return vm;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr) != JNI_OK) return nullptr;
    DetachWhenThreadEnds(vm);
    return vm;
  }
  const std::string jar = JavaVm::GameJarPath();
  std::error_code missing;
  if (!std::filesystem::exists(jar, missing)) Log::Error("Java host: the game's jar " + jar + " is missing");
  // -Xrs: the game keeps SIGINT and SIGTERM for itself.
  std::vector<std::string> texts = {"-Xrs", "-Djava.class.path=" + jar};
  std::vector<JavaVMOption> options;
  options.reserve(texts.size());
  for (std::string& t : texts) options.push_back(JavaVMOption{t.data(), nullptr});
  JavaVMInitArgs args{};
  args.version = kJniVersion;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;
  const jint result = create(&vm, reinterpret_cast<void**>(env), &args);
  if (result != JNI_OK) {
    Log::Error("Java host: the JVM could not be started (JNI error " + std::to_string(result) + ")");
    return nullptr;
  }
  return vm;
}
}  // namespace

namespace JavaVm {

std::string GameJarPath() {
  const char* env = std::getenv("SPINTOPS_GAME_JAR");
  // A variable that is set but empty counts as unset, and the path built into the program is used.
  return env && *env ? env : SPINTOPS_GAME_JAR;
}

std::string LibJvmPath() {
  std::error_code ec;
  if (std::filesystem::exists(SPINTOPS_LIBJVM, ec)) return SPINTOPS_LIBJVM;
  const char* home = std::getenv("JAVA_HOME");
  // Without JAVA_HOME the built-in path is returned although it does not exist, so the failed open
  // is reported for that path.
  return home && *home ? std::string(home) + "/lib/server/libjvm.so" : SPINTOPS_LIBJVM;
}

// Returns what JNI_OnLoad has to return: the JNI version on success, JNI_ERR on failure.
jint Bind(JavaVM* vm) {
  try {
    JNIEnv* env = nullptr;
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) return JNI_ERR;
    // A repeated call succeeds without registering the callback again or replacing the loader.
    if (g_vm.load()) return kJniVersion;  // loaded once per process
    // Here FindClass uses the loader of the class that loaded this library.
    jclass game = env->FindClass(Slashed(kGameClass).c_str());
    // The exception check runs first, even for a null class, because a failed FindClass leaves an
    // exception pending.
    if (ClearException(env, std::string("Java host: ") + kGameClass) || !game) return JNI_ERR;
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getLoader ? env->CallObjectMethod(game, getLoader) : nullptr;
    if (ClearException(env, "Java host: class loader") || !loader) return JNI_ERR;
    JNINativeMethod native{const_cast<char*>("sendMessage"),
                           const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                           reinterpret_cast<void*>(&SendMessageFromJava)};
    if (env->RegisterNatives(game, &native, 1) != JNI_OK) {
      ClearException(env, std::string("Java host: ") + kGameClass + ".sendMessage");
      return JNI_ERR;
    }
    // A local reference ends with this native call. The global one lets threads attached later
    // find game classes, which FindClass on such a thread may not see.
    g_loader = env->NewGlobalRef(loader);
    env->DeleteLocalRef(loader);
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(game);
    // Stored last, so a thread that sees the VM also sees the loader.
    g_vm = vm;
    return kJniVersion;
  } catch (...) {
    return JNI_ERR;
  }
}

bool Bound() { return g_vm.load() != nullptr; }

bool Start() {
  if (Bound()) return true;
  JNIEnv* env = nullptr;
  // The VM is not stored here. Only Bind does that, so a VM whose library fails to load stays
  // unused.
  JavaVM* vm = OpenVm(&env);
  if (!vm) return false;
  // The thread that created the VM finds application classes, so the game's Java half
  // is reached here and loads the game's library from Java, which binds it.
  jclass game = env->FindClass(Slashed(kGameClass).c_str());
  if (ClearException(env, "Java host: the game's Java half is not on the class path") || !game) return false;
  jmethodID load = env->GetStaticMethodID(game, "load", "()V");
  // A missing method is not an early return; the Bound check below reports the final failure.
  if (!ClearException(env, std::string("Java host: ") + kGameClass + ".load") && load) {
    env->CallStaticVoidMethod(game, load);
    ClearException(env, "Java host: the game's library cannot be loaded from Java");
  }
  env->DeleteLocalRef(game);
  if (!Bound()) Log::Error("Java host: the game's library did not bind to the JVM");
  return Bound();
}

JNIEnv* Env() {
  JavaVM* vm = g_vm.load();
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  jint state = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
  if (state == JNI_EDETACHED) {
    // Daemon: an attached game thread never keeps the JVM from shutting down.
    state = vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr);
    if (state == JNI_OK) DetachWhenThreadEnds(vm);
  }
  if (state != JNI_OK) {
    Log::Error("Java host: this thread cannot use the JVM (JNI error " + std::to_string(state) + ")");
    return nullptr;
  }
  return env;
}

// Never attaches the thread and logs nothing: null simply means that it is not attached or no VM
// is bound.
JNIEnv* AttachedEnv() {
  JavaVM* vm = g_vm.load();
  JNIEnv* env = nullptr;
  if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) return nullptr;
  return env;
}

jobject GameLoader() { return g_loader; }

// Returns false and leaves the description alone when nothing is pending.
bool TakeException(JNIEnv* env, std::string& description) {
  if (!env->ExceptionCheck()) return false;
  jthrowable error = env->ExceptionOccurred();
  // Cleared before toString is called, since that call is not allowed with an exception pending.
  // The reference is taken first, as clearing would lose the exception.
  env->ExceptionClear();
  jclass throwable = env->FindClass("java/lang/Throwable");
  jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
  auto text = toString ? static_cast<jstring>(env->CallObjectMethod(error, toString)) : nullptr;
  // toString is Java code and may itself throw or return null; that second exception is cleared
  // too.
  if (env->ExceptionCheck() || !text) {
    env->ExceptionClear();
    description = "an exception that cannot describe itself";
  } else {
    description = JniText::FromJava(env, text);
  }
  // References are released by hand because an attached native thread may not return to Java for a
  // long time, and they would pile up.
  if (text) env->DeleteLocalRef(text);
  if (throwable) env->DeleteLocalRef(throwable);
  env->DeleteLocalRef(error);
  return true;
}

bool ClearException(JNIEnv* env, const std::string& context) {
  std::string failure;
  if (!TakeException(env, failure)) return false;
  Log::Error(context + ": " + failure);
  return true;
}

}  // namespace JavaVm
