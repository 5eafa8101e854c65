/*
 * Creates Java objects through JNI and calls their one-string methods. The constructor starts the
 * VM if needed and settles on a class loader: the game's own, or a URLClassLoader over the extra
 * class path. NewObject loads a class through it and wraps an instance in a JvmObject, whose
 * global reference outlives the JNI frame. Exceptions are cleared before further work, as most JNI
 * calls are not allowed while one is pending.
 */
#include "platform/java/JvmHost.h"

#include <filesystem>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/java/JniText.h"

namespace {
// Local references made on a native thread are only freed with their frame.
class LocalFrame {
 public:
  explicit LocalFrame(JNIEnv* env) : env_(env) { env_->PushLocalFrame(32); }
  ~LocalFrame() { env_->PopLocalFrame(nullptr); }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;
  // Keeps one local reference alive past the frame.
  jobject Keep(jobject ref) {
    // Popping with a reference returns a new local one in the enclosing frame. The frame pushed
    // next is there for the destructor to pop; without it the destructor would pop the caller's
    // frame and free the returned reference.
    jobject kept = env_->PopLocalFrame(ref);
    env_->PushLocalFrame(1);
    return kept;
  }

 private:
  JNIEnv* env_;
};

class JvmObject : public JavaObject {
 public:
  JvmObject(JNIEnv* env, jobject instance, std::string className)
      : instance_(env->NewGlobalRef(instance)), className_(std::move(className)) {}
  ~JvmObject() override {
    // On a thread that is not attached the reference is left alone, rather than attaching the
    // thread just to release it.
    if (JNIEnv* env = JavaVm::AttachedEnv()) env->DeleteGlobalRef(instance_);
  }
  JvmObject(const JvmObject&) = delete;
  JvmObject& operator=(const JvmObject&) = delete;

  void Call(const std::string& method, const std::string& text) override {
    JNIEnv* env = JvmHost::Env();
    if (!env) return;
    LocalFrame frame(env);
    const std::string context = "Java host: " + className_ + "." + method;
    jclass cls = env->GetObjectClass(instance_);
    // Looked up on the instance's own class. Only a method taking one String and returning void
    // matches; otherwise the lookup's exception is logged and the call is skipped.
    jmethodID id = env->GetMethodID(cls, method.c_str(), "(Ljava/lang/String;)V");
    if (JvmHost::ClearException(env, context)) return;
    jstring argument = JniText::ToJava(env, text);
    if (JvmHost::ClearException(env, context)) return;
    env->CallVoidMethod(instance_, id, argument);
    JvmHost::ClearException(env, context);
  }

 private:
  jobject instance_;
  std::string className_;
};
}  // namespace

JvmHost::JvmHost(const std::string& classPath) {
  // Each early return leaves loader_ null: the host still exists, but NewObject gives null.
  if (!JavaVm::Start()) return;
  JNIEnv* env = Env();
  if (!env) return;
  if (classPath.empty()) {
    // A separate global reference, so the destructor can delete loader_ in either case without
    // releasing the one JavaVm holds.
    loader_ = env->NewGlobalRef(JavaVm::GameLoader());
    return;
  }
  LocalFrame frame(env);
  const std::string context = "Java host: class path \"" + classPath + "\"";

  jclass fileClass = env->FindClass("java/io/File");
  jmethodID fileInit = env->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V");
  jmethodID toUri = env->GetMethodID(fileClass, "toURI", "()Ljava/net/URI;");
  jclass uriClass = env->FindClass("java/net/URI");
  jmethodID toUrl = env->GetMethodID(uriClass, "toURL", "()Ljava/net/URL;");
  jclass urlClass = env->FindClass("java/net/URL");
  if (ClearException(env, context)) return;

  std::vector<jobject> urls;
  // Empty entries are skipped: "a.jar::b" gives a.jar (0 to 5), nothing at 6, then b (7 to 8), and
  // start 9 ends the loop.
  for (std::size_t start = 0; start <= classPath.size();) {
    std::size_t end = classPath.find(':', start);
    if (end == std::string::npos) end = classPath.size();
    if (end > start) {
      const std::string entry = classPath.substr(start, end - start);
      std::error_code missing;
      if (!std::filesystem::exists(entry, missing)) {
        Log::Warning("Java host: class path entry \"" + entry + "\" does not exist");
      }
      jobject file = env->NewObject(fileClass, fileInit, JniText::ToJava(env, entry));
      jobject uri = file ? env->CallObjectMethod(file, toUri) : nullptr;
      jobject url = uri ? env->CallObjectMethod(uri, toUrl) : nullptr;
      if (ClearException(env, context)) return;
      urls.push_back(url);
    }
    start = end + 1;
  }
  jobjectArray urlArray = env->NewObjectArray(static_cast<jsize>(urls.size()), urlClass, nullptr);
  if (ClearException(env, context)) return;
  for (std::size_t i = 0; i < urls.size(); ++i) env->SetObjectArrayElement(urlArray, static_cast<jsize>(i), urls[i]);

  // The game's loader as parent: the game's Java half is always the one the VM bound.
  jclass urlLoaderClass = env->FindClass("java/net/URLClassLoader");
  jmethodID urlLoaderInit = env->GetMethodID(urlLoaderClass, "<init>", "([Ljava/net/URL;Ljava/lang/ClassLoader;)V");
  jobject loader = env->NewObject(urlLoaderClass, urlLoaderInit, urlArray, JavaVm::GameLoader());
  if (ClearException(env, context)) return;
  loader_ = env->NewGlobalRef(loader);
}

JvmHost::~JvmHost() {
  if (!loader_) return;
  if (JNIEnv* env = JavaVm::AttachedEnv()) env->DeleteGlobalRef(loader_);
}

jclass JvmHost::LoadClass(JNIEnv* env, const std::string& className, std::string& failure) {
  if (!loader_) {
    failure = "the host has no class loader";
    return nullptr;
  }
  LocalFrame frame(env);
  jclass loaderClass = env->GetObjectClass(loader_);
  jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  // loadClass takes the dotted name as it is, unlike JNI's FindClass, which needs slashes.
  jobject cls = env->CallObjectMethod(loader_, loadClass, JniText::ToJava(env, className));
  if (JavaVm::TakeException(env, failure)) return nullptr;
  return static_cast<jclass>(frame.Keep(cls));
}

jclass JvmHost::FindClass(const std::string& className) {
  JNIEnv* env = Env();
  if (!env) return nullptr;
  std::string failure;
  jclass cls = LoadClass(env, className, failure);
  if (!cls) Log::Error("Java host: cannot load " + className + ": " + failure);
  return cls;
}

std::unique_ptr<JavaObject> JvmHost::NewObject(const std::string& className) {
  JNIEnv* env = Env();
  if (!env) return nullptr;
  // Frees the class and instance references on return; by then JvmObject has made its own global
  // reference.
  LocalFrame frame(env);
  jclass cls = FindClass(className);
  if (!cls) return nullptr;
  const std::string context = "Java host: cannot create " + className;
  jmethodID constructor = env->GetMethodID(cls, "<init>", "()V");
  if (ClearException(env, context)) return nullptr;
  jobject instance = env->NewObject(cls, constructor);
  if (ClearException(env, context)) return nullptr;
  return std::make_unique<JvmObject>(env, instance, className);
}
