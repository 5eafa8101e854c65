#include "platform/java/JvmHost.h"

#include <filesystem>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/java/HostMessage.h"
#include "platform/java/JniText.h"

namespace {
constexpr jint kJniVersion = JNI_VERSION_1_6;

// Local references made on a native thread are only freed with their frame.
class LocalFrame {
 public:
  explicit LocalFrame(JNIEnv* env) : env_(env) { env_->PushLocalFrame(32); }
  ~LocalFrame() { env_->PopLocalFrame(nullptr); }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;
  // Keeps one local reference alive past the frame.
  jobject Keep(jobject ref) {
    jobject kept = env_->PopLocalFrame(ref);
    env_->PushLocalFrame(1);
    return kept;
  }

 private:
  JNIEnv* env_;
};

JavaVM* StartVm() {
  JavaVM* vm = nullptr;
  jsize count = 0;
  if (JNI_GetCreatedJavaVMs(&vm, 1, &count) == JNI_OK && count > 0) return vm;
  // -Xrs: the game keeps SIGINT and SIGTERM for itself.
  std::vector<std::string> texts = {"-Xrs"};
  std::vector<JavaVMOption> options;
  for (std::string& t : texts) options.push_back(JavaVMOption{t.data(), nullptr});
  JavaVMInitArgs args{};
  args.version = kJniVersion;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;
  JNIEnv* env = nullptr;
  const jint result = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
  if (result != JNI_OK) {
    Log::Error("Java host: the JVM could not be started (JNI error " + std::to_string(result) + ")");
    return nullptr;
  }
  return vm;
}

JavaVM* Vm() {
  static JavaVM* vm = StartVm();
  return vm;
}

void JNICALL SendMessageFromJava(JNIEnv* env, jclass, jstring objectName, jstring operation, jstring text) {
  HostMessage::Post(JniText::FromJava(env, objectName), JniText::FromJava(env, operation),
                    JniText::FromJava(env, text));
}

// Clears a pending exception; true, with its description, when there was one.
bool TakeException(JNIEnv* env, std::string& description) {
  if (!env->ExceptionCheck()) return false;
  LocalFrame frame(env);
  jthrowable error = env->ExceptionOccurred();
  env->ExceptionClear();
  jclass throwable = env->FindClass("java/lang/Throwable");
  jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
  auto text = static_cast<jstring>(env->CallObjectMethod(error, toString));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    description = "an exception that cannot describe itself";
  } else {
    description = JniText::FromJava(env, text);
  }
  return true;
}

class JvmObject : public JavaObject {
 public:
  JvmObject(JNIEnv* env, jobject instance, std::string className)
      : instance_(env->NewGlobalRef(instance)), className_(std::move(className)) {}
  ~JvmObject() override {
    if (JNIEnv* env = JvmHost::Env()) env->DeleteGlobalRef(instance_);
  }
  JvmObject(const JvmObject&) = delete;
  JvmObject& operator=(const JvmObject&) = delete;

  void Call(const std::string& method, const std::string& text) override {
    JNIEnv* env = JvmHost::Env();
    if (!env) return;
    LocalFrame frame(env);
    const std::string context = "Java host: " + className_ + "." + method;
    jclass cls = env->GetObjectClass(instance_);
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

JNIEnv* JvmHost::Env() {
  JavaVM* vm = Vm();
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  jint state = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
  if (state == JNI_EDETACHED) {
    // Daemon: an attached game thread never keeps the JVM from shutting down.
    state = vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr);
  }
  if (state != JNI_OK) {
    Log::Error("Java host: this thread cannot use the JVM (JNI error " + std::to_string(state) + ")");
    return nullptr;
  }
  return env;
}

bool JvmHost::ClearException(JNIEnv* env, const std::string& context) {
  std::string failure;
  if (!TakeException(env, failure)) return false;
  Log::Error(context + ": " + failure);
  return true;
}

JvmHost::JvmHost(const std::string& classPath) {
  JNIEnv* env = Env();
  if (!env) return;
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

  // The platform loader as parent: only this class path supplies application classes.
  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  jmethodID platformLoader = env->GetStaticMethodID(loaderClass, "getPlatformClassLoader", "()Ljava/lang/ClassLoader;");
  jobject parent = env->CallStaticObjectMethod(loaderClass, platformLoader);
  jclass urlLoaderClass = env->FindClass("java/net/URLClassLoader");
  jmethodID urlLoaderInit =
      env->GetMethodID(urlLoaderClass, "<init>", "([Ljava/net/URL;Ljava/lang/ClassLoader;)V");
  jobject loader = env->NewObject(urlLoaderClass, urlLoaderInit, urlArray, parent);
  if (ClearException(env, context)) return;
  loader_ = env->NewGlobalRef(loader);

  std::string failure;
  jclass channel = LoadClass(env, kChannelClass, failure);
  if (!channel) {
    Log::Warning(std::string("Java host: the host cannot answer the game (") + failure + ")");
    return;
  }
  JNINativeMethod native{const_cast<char*>("sendMessage"),
                         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                         reinterpret_cast<void*>(&SendMessageFromJava)};
  env->RegisterNatives(channel, &native, 1);
  ClearException(env, std::string("Java host: ") + kChannelClass);
}

JvmHost::~JvmHost() {
  if (!loader_) return;
  if (JNIEnv* env = Env()) env->DeleteGlobalRef(loader_);
}

jclass JvmHost::LoadClass(JNIEnv* env, const std::string& className, std::string& failure) {
  if (!loader_) {
    failure = "the host has no class loader";
    return nullptr;
  }
  LocalFrame frame(env);
  jclass loaderClass = env->GetObjectClass(loader_);
  jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  jobject cls = env->CallObjectMethod(loader_, loadClass, JniText::ToJava(env, className));
  if (TakeException(env, failure)) return nullptr;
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
