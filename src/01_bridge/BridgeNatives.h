// The JNI entry points through which the Java platform class reports results, as the plain unmangled
// symbols a platform that loads the native library looks up; an embedded JVM is bound to the same
// functions with RegisterNatives. Each one hands its result to qn::PlatformResults.
#pragma once

#include <array>
#include <jni.h>

extern "C" {
JNIEXPORT void JNICALL Java_cpp_bridge_java_BridgeJava_networkStatusDidUpdate(JNIEnv* env, jclass cls,
                                                                              jint status);
JNIEXPORT void JNICALL Java_cpp_bridge_java_BridgeJava_backButtonDidTap(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_cpp_bridge_java_BridgeJava_loginCallback(JNIEnv* env, jclass cls, jint with,
                                                                     jboolean success, jstring text);
JNIEXPORT void JNICALL Java_cpp_bridge_java_BridgeJava_shareCallback(JNIEnv* env, jclass cls,
                                                                     jboolean success);
JNIEXPORT void JNICALL Java_cpp_bridge_java_BridgeJava_adCallback(JNIEnv* env, jclass cls, jboolean success,
                                                                  jint reason);
}

namespace qn {

// Name, signature and function of each entry point, for RegisterNatives.
const std::array<JNINativeMethod, 5>& bridgeNativeMethods();

} // namespace qn
