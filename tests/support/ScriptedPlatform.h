// The scripted platform class of the bridge tests, seen from C++: starts this process's one JVM with it
// (lazily, so tests that must run without a JVM never start one), scripts its answers, reads the calls
// it recorded and makes it send results through the native entry points. Header-only, so that every
// test program that needs the platform side (bridge, app) includes it.
#pragma once

#include "bridge/Bridge.h"
#include "engine/platform/JniString.h"
#include "engine/platform/Jvm.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

class ScriptedPlatform {
  public:
    // Starts the JVM and creates the bridge on first use; false (with the reason on stderr) if it cannot.
    static bool start();
    // What the platform class saw while the bridge was being created.
    static const std::string& creationCalls();

    static std::string takeCalls();
    static void answer(const std::string& method, const std::string& value);
    static void throwFrom(const std::string& method);
    static void replyToLoginAtOnce(const std::string* text);

    static void sendLogin(int with, bool success, const std::string& text);
    static void sendShare(bool success);
    static void sendAd(bool success, int reason);
    static void sendNetworkStatus(int status);
    static void sendBackButton();
    static void sendAdFromWorker(bool success, int reason);
    static void sendLoginFromWorker(int with, bool success, const std::string& text);
};

namespace scripted_detail {

constexpr const char* kJar = SLICE_BINARY_DIR "/java/slicespin-platform-scripted.jar";
inline std::string gCreationCalls;

// Calls a static method of the scripted class; string arguments are passed as std::string pointers.
struct Value {
    const std::string* text = nullptr;
    jvalue v{};
    Value(const std::string& s) : text(&s) {}
    Value(int i) { v.i = i; }
    Value(bool b) { v.z = b ? JNI_TRUE : JNI_FALSE; }
};

inline jobject callStatic(const char* name, const char* signature, std::initializer_list<Value> args,
                          bool object) {
    JNIEnv* env = engine::Jvm::currentEnv();
    if (env == nullptr) {
        std::fprintf(stderr, "scripted platform: no JVM on this thread\n");
        return nullptr;
    }
    jclass cls = env->FindClass("cpp/bridge/java/BridgeJava");
    jmethodID id = cls != nullptr ? env->GetStaticMethodID(cls, name, signature) : nullptr;
    if (id == nullptr) {
        engine::jni::clearException(env, name);
        return nullptr;
    }
    std::vector<jvalue> values;
    for (const Value& arg : args) {
        jvalue v = arg.v;
        if (arg.text != nullptr) {
            v.l = engine::jni::toJavaString(env, *arg.text);
        }
        values.push_back(v);
    }
    jobject result = nullptr;
    if (object) {
        result = env->CallStaticObjectMethodA(cls, id, values.data());
    } else {
        env->CallStaticVoidMethodA(cls, id, values.data());
    }
    engine::jni::clearException(env, name);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (args.begin()[i].text != nullptr) {
            env->DeleteLocalRef(values[i].l);
        }
    }
    env->DeleteLocalRef(cls);
    return result;
}

inline void callVoid(const char* name, const char* signature, std::initializer_list<Value> args = {}) {
    callStatic(name, signature, args, false);
}

} // namespace scripted_detail

using namespace scripted_detail;

inline bool ScriptedPlatform::start() {
    static const bool started = [] {
        std::string error;
        engine::Jvm::StartOptions options;
        options.classPath = {kJar};
        options.checkJni = true;
        if (!engine::Jvm::start(options, &error)) {
            std::fprintf(stderr, "scripted platform: %s\n", error.c_str());
            return false;
        }
        qn::Bridge::getInstance();
        gCreationCalls = takeCalls();
        return true;
    }();
    return started;
}

inline const std::string& ScriptedPlatform::creationCalls() {
    return gCreationCalls;
}

inline std::string ScriptedPlatform::takeCalls() {
    JNIEnv* env = engine::Jvm::currentEnv();
    auto text = static_cast<jstring>(callStatic("takeCalls", "()Ljava/lang/String;", {}, true));
    if (env == nullptr || text == nullptr) {
        return "";
    }
    std::string utf8 = engine::jni::toUtf8(env, text).value_or("");
    env->DeleteLocalRef(text);
    return utf8;
}

inline void ScriptedPlatform::answer(const std::string& method, const std::string& value) {
    callVoid("answer", "(Ljava/lang/String;Ljava/lang/String;)V", {method, value});
}

inline void ScriptedPlatform::throwFrom(const std::string& method) {
    callVoid("throwFrom", "(Ljava/lang/String;)V", {method});
}

inline void ScriptedPlatform::replyToLoginAtOnce(const std::string* text) {
    JNIEnv* env = engine::Jvm::currentEnv();
    jclass cls = env->FindClass("cpp/bridge/java/BridgeJava");
    jmethodID id = env->GetStaticMethodID(cls, "replyToLoginAtOnce", "(Ljava/lang/String;)V");
    jstring value = text != nullptr ? engine::jni::toJavaString(env, *text) : nullptr;
    env->CallStaticVoidMethod(cls, id, value);
    engine::jni::clearException(env, "replyToLoginAtOnce");
    env->DeleteLocalRef(value);
    env->DeleteLocalRef(cls);
}

inline void ScriptedPlatform::sendLogin(int with, bool success, const std::string& text) {
    callVoid("sendLogin", "(IZLjava/lang/String;)V", {with, success, text});
}

inline void ScriptedPlatform::sendShare(bool success) {
    callVoid("sendShare", "(Z)V", {success});
}
inline void ScriptedPlatform::sendAd(bool success, int reason) {
    callVoid("sendAd", "(ZI)V", {success, reason});
}
inline void ScriptedPlatform::sendNetworkStatus(int status) {
    callVoid("sendNetworkStatus", "(I)V", {status});
}
inline void ScriptedPlatform::sendBackButton() {
    callVoid("sendBackButton", "()V");
}

inline void ScriptedPlatform::sendAdFromWorker(bool success, int reason) {
    callVoid("sendAdFromWorker", "(ZI)V", {success, reason});
}

inline void ScriptedPlatform::sendLoginFromWorker(int with, bool success, const std::string& text) {
    callVoid("sendLoginFromWorker", "(IZLjava/lang/String;)V", {with, success, text});
}

} // namespace testing_support
