#pragma once
// Text between the game (UTF-8) and Java (UTF-16). JNI's own "UTF" calls use a modified
// encoding that breaks characters outside the basic plane, so the conversion is done here.
// Malformed input becomes U+FFFD rather than being dropped or crashing.
#include <jni.h>

#include <string>
#include <string_view>

namespace JniText {
// A local reference; null only when the JVM is out of memory (an exception is pending).
jstring ToJava(JNIEnv* env, std::string_view utf8);
// A null string reads as empty.
std::string FromJava(JNIEnv* env, jstring text);
}  // namespace JniText
