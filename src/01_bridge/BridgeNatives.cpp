#include "bridge/BridgeNatives.h"

#include "bridge/Bridge.h"
#include "engine/base/MainQueue.h"
#include "engine/platform/JniString.h"
#include "engine/platform/Jvm.h"

#include <atomic>
#include <functional>

namespace qn {

// Set by Bridge::getInstance once the bridge is complete.
extern std::atomic<Bridge*> gBridgeReady;

namespace {

// On the main thread with the bridge complete, the result is handled at once (the platform side
// calls back where the bridge calls it); otherwise it waits for the next drain of the main queue.
// Results that arrive while the bridge is still being created are queued as well.
void deliver(std::function<void(Bridge&)> work) {
    Bridge* bridge = gBridgeReady.load();
    if (bridge != nullptr && bridge->isMainThread()) {
        work(*bridge);
        return;
    }
    engine::MainQueue::shared().post([work = std::move(work)] { work(*Bridge::getInstance()); });
}

} // namespace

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
    qn::deliver([status](qn::Bridge& bridge) {
        bridge.networkStatusDidUpdate(static_cast<qn::Bridge::NetworkStatus>(status));
    });
}

JNIEXPORT void JNICALL Java_cpp_bridge_java_BridgeJava_backButtonDidTap(JNIEnv*, jclass) {
    qn::deliver([](qn::Bridge& bridge) { bridge.backButtonDidTap(); });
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
    qn::deliver([with, ok = success == JNI_TRUE, copy = std::move(*utf8)](qn::Bridge& bridge) {
        bridge.loginDidFinish(with, ok, copy);
    });
}

JNIEXPORT void JNICALL Java_cpp_bridge_java_BridgeJava_shareCallback(JNIEnv*, jclass, jboolean success) {
    qn::deliver([ok = success == JNI_TRUE](qn::Bridge& bridge) { bridge.shareDidFinish(ok); });
}

JNIEXPORT void JNICALL Java_cpp_bridge_java_BridgeJava_adCallback(JNIEnv*, jclass, jboolean success,
                                                                  jint reason) {
    qn::deliver([ok = success == JNI_TRUE, reason](qn::Bridge& bridge) { bridge.adDidFinish(ok, reason); });
}

// A platform that loads the game as a native library hands its JVM over here.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::Jvm::adopt(vm);
    return JNI_VERSION_1_8;
}

} // extern "C"
