/*
 * Lets a test choose a class path, make it the current Java host, and then look at or poke the
 * Java side without going through the bridge. The reads and calls go straight to JNI on the
 * calling thread, with classes found through the given host so that its own class path decides
 * which version is used. Local references are deleted by hand, because a native thread that never
 * returns to Java does not release them by itself.
 */
#pragma once
// Bridge fixture with a real JVM host over a chosen class path, and a few direct JNI reads
// of the Java side.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/SendMsgAndroidUtil.h"
#include "platform/java/JniText.h"
#include "platform/java/JvmHost.h"
#include "tests/bridge/BridgeFixture.h"

inline const std::string kHostJar = SPINTOPS_HOST_JAR;
// The first match on a class path wins, so the variant's classes hide those of the same name in
// the host jar, which still supplies the others. The colon is the Unix separator.
inline const std::string kVariantPath = std::string(SPINTOPS_VARIANT_JAR) + ":" + SPINTOPS_HOST_JAR;
inline const std::string kChannelOnlyJar = SPINTOPS_CHANNEL_JAR;
inline const char* const kHostClass = SendMsgAndroidUtil::JavaClassStr;

class JvmFixture : public BridgeFixture {
 protected:
  JvmHost& UseJvm(const std::string& classPath) {
    auto host = std::make_unique<JvmHost>(classPath);
    // Taken before the move: ownership passes to JavaHost, so the reference is good only while
    // that host is kept there.
    JvmHost& ref = *host;
    JavaHost::Select(std::move(host));
    return ref;
  }

  // Every message the host class on that host received, oldest first.
  static std::vector<std::string> Received(JvmHost& host) {
    JNIEnv* env = JvmHost::Env();
    std::vector<std::string> out;
    jclass cls = host.FindClass(kHostClass);
    // On a class path without the host class the result is an empty list, not a test failure.
    if (!cls) return out;
    jmethodID received = env->GetStaticMethodID(cls, "received", "()[Ljava/lang/String;");
    auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(cls, received));
    EXPECT_FALSE(JvmHost::ClearException(env, "received()"));
    for (jsize i = 0; array && i < env->GetArrayLength(array); ++i) {
      auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
      out.push_back(JniText::FromJava(env, text));
      env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(array);
    env->DeleteLocalRef(cls);
    return out;
  }

  // Runs a static method with the given JNI signature and string arguments (0 or 3).
  static void CallStatic(JvmHost& host, const std::string& className, const char* method, const char* signature,
                         const std::vector<std::string>& args = {}) {
    JNIEnv* env = JvmHost::Env();
    jclass cls = host.FindClass(className);
    // ASSERT returns from this helper, not from the test that called it, and needs a void
    // function.
    ASSERT_NE(cls, nullptr) << className;
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    // An unknown method name or signature leaves an exception pending, and calling with the null
    // id would be invalid.
    ASSERT_FALSE(JvmHost::ClearException(env, method));
    if (args.empty()) {
      env->CallStaticVoidMethod(cls, id);
    } else {
      // The call below passes exactly three strings, matching the signatures used by the callers.
      ASSERT_EQ(args.size(), 3u);
      jstring a = JniText::ToJava(env, args[0]), b = JniText::ToJava(env, args[1]), c = JniText::ToJava(env, args[2]);
      env->CallStaticVoidMethod(cls, id, a, b, c);
      env->DeleteLocalRef(a), env->DeleteLocalRef(b), env->DeleteLocalRef(c);
    }
    EXPECT_FALSE(JvmHost::ClearException(env, method));
    env->DeleteLocalRef(cls);
  }
  // What the Java side does to answer: spintops.host.Game.sendMessage(...).
  static void JavaSends(JvmHost& host, const std::string& object, const std::string& operation,
                        const std::string& text) {
    CallStatic(host, JvmHost::kChannelClass, "sendMessage", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
               {object, operation, text});
  }
};
