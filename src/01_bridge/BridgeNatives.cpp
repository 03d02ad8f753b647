#include "bridge/BridgeNatives.h"

#include "bridge/PlatformResults.h"
#include "engine/platform/JniString.h"
#include "engine/platform/Jvm.h"

namespace qn {

const std::array<JNINativeMethod, 5>& bridgeNativeMethods() {
    static const std::array<JNINativeMethod, 5> methods{{
        {const_cast<char*>("networkStatusDidUpdate"), const_cast<char*>("(I)V"),
         reinterpret_cast<void*>(&Java_cpp_bridge_java_BridgeJava_networkStatusDidUpdate)},
        {const_cast<char*>("backButtonDidTap"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_cpp_bridge_java_BridgeJava_backButtonDidTap)},
        {const_cast<char*>("loginCallback"), const_cast<char*>("(IZLjava/lang/String;)V"),
         reinterpret_cast<void*>(&Java_cpp_bridge_java_BridgeJava_loginCallback)},
        {const_cast<char*>("shareCallback"), const_cast<char*>("(Z)V"),
         reinterpret_cast<void*>(&Java_cpp_bridge_java_BridgeJava_shareCallback)},
        {const_cast<char*>("adCallback"), const_cast<char*>("(ZI)V"),
         reinterpret_cast<void*>(&Java_cpp_bridge_java_BridgeJava_adCallback)},
    }};
    return methods;
}

} // namespace qn

extern "C" {

JNIEXPORT void JNICALL Java_cpp_bridge_java_BridgeJava_networkStatusDidUpdate(JNIEnv*, jclass, jint status) {
    qn::PlatformResults::networkStatusDidUpdate(status);
}

JNIEXPORT void JNICALL Java_cpp_bridge_java_BridgeJava_backButtonDidTap(JNIEnv*, jclass) {
    qn::PlatformResults::backButtonDidTap();
}

JNIEXPORT void JNICALL Java_cpp_bridge_java_BridgeJava_loginCallback(JNIEnv* env, jclass, jint with,
                                                                     jboolean success, jstring text) {
    // The text is copied here, while the Java string is alive; when that fails the result is dropped
    // and the login stays pending.
    auto utf8 = engine::jni::toUtf8(env, text);
    if (!utf8) {
        engine::jni::clearException(env, "reading a sign-in result");
        return;
    }
    qn::PlatformResults::loginDidFinish(with, success == JNI_TRUE, std::move(*utf8));
}

JNIEXPORT void JNICALL Java_cpp_bridge_java_BridgeJava_shareCallback(JNIEnv*, jclass, jboolean success) {
    qn::PlatformResults::shareDidFinish(success == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_cpp_bridge_java_BridgeJava_adCallback(JNIEnv*, jclass, jboolean success,
                                                                  jint reason) {
    qn::PlatformResults::adDidFinish(success == JNI_TRUE, reason);
}

// A platform that loads the game as a native library hands its JVM over here.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::Jvm::adopt(vm);
    return JNI_VERSION_1_8;
}

} // extern "C"
