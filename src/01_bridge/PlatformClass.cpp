#include "bridge/PlatformClass.h"

#include "bridge/BridgeNatives.h"
#include "engine/base/Log.h"
#include "engine/platform/JniString.h"
#include "engine/platform/Jvm.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace qn {

namespace {

using engine::jni::clearException;

jobject gInstance = nullptr; // global reference, kept for the life of the process
std::unordered_map<std::string, jmethodID> gMethods;

// What one call needs, valid inside the caller's local frame.
struct Target {
    JNIEnv* env;
    jclass cls;
    jobject instance;
};

std::optional<Target> target(JNIEnv* env) {
    jclass cls = env->FindClass(PlatformClass::kClassName);
    if (clearException(env, "looking up the platform class") || cls == nullptr) {
        return std::nullopt;
    }
    if (gInstance == nullptr) {
        std::string signature = std::string("()L") + PlatformClass::kClassName + ";";
        jmethodID getInstance = env->GetStaticMethodID(cls, "getInstance", signature.c_str());
        if (clearException(env, "looking up the platform singleton") || getInstance == nullptr) {
            return std::nullopt;
        }
        jobject instance = env->CallStaticObjectMethod(cls, getInstance);
        if (clearException(env, "obtaining the platform singleton") || instance == nullptr) {
            return std::nullopt;
        }
        gInstance = env->NewGlobalRef(instance);
        if (gInstance == nullptr) {
            clearException(env, "keeping the platform singleton");
            return std::nullopt;
        }
    }
    return Target{env, cls, gInstance};
}

jmethodID method(const Target& t, const char* name, const char* signature) {
    std::string key = std::string(name) + signature;
    if (auto it = gMethods.find(key); it != gMethods.end()) {
        return it->second;
    }
    jmethodID id = t.env->GetMethodID(t.cls, name, signature);
    if (clearException(t.env, std::string("looking up ") + name) || id == nullptr) {
        return nullptr;
    }
    gMethods.emplace(std::move(key), id);
    return id;
}

// Runs body(target, method) inside a local frame when the method can be reached.
template <class Body> bool withMethod(const char* name, const char* signature, Body&& body) {
    JNIEnv* env = engine::Jvm::currentEnv();
    if (env == nullptr) {
        return false;
    }
    engine::jni::LocalFrame frame(env);
    if (!frame.ok()) {
        return false;
    }
    auto t = target(env);
    if (!t) {
        return false;
    }
    jmethodID id = method(*t, name, signature);
    if (id == nullptr) {
        return false;
    }
    return body(*t, id);
}

} // namespace

bool PlatformClass::canCall(const char* name, const char* signature) {
    return withMethod(name, signature, [](const Target&, jmethodID) { return true; });
}

bool PlatformClass::callVoid(const char* name, const char* signature, std::initializer_list<Arg> args) {
    return withMethod(name, signature, [&](const Target& t, jmethodID id) {
        std::vector<jvalue> values;
        values.reserve(args.size());
        for (const Arg& arg : args) {
            jvalue v{};
            switch (arg.kind) {
            case Arg::Kind::String:
                v.l = engine::jni::toJavaString(t.env, arg.text);
                if (v.l == nullptr) {
                    clearException(t.env, std::string("converting an argument of ") + name);
                    return false;
                }
                break;
            case Arg::Kind::Int:
                v.i = arg.integer;
                break;
            case Arg::Kind::Float:
                v.f = arg.real;
                break;
            }
            values.push_back(v);
        }
        t.env->CallVoidMethodA(t.instance, id, values.data());
        return !clearException(t.env, std::string("calling ") + name);
    });
}

std::string PlatformClass::callString(const char* name) {
    std::string result;
    withMethod(name, "()Ljava/lang/String;", [&](const Target& t, jmethodID id) {
        auto text = static_cast<jstring>(t.env->CallObjectMethod(t.instance, id));
        if (clearException(t.env, std::string("calling ") + name)) {
            return false;
        }
        auto utf8 = engine::jni::toUtf8(t.env, text);
        if (!utf8) {
            clearException(t.env, std::string("reading the result of ") + name);
            return false;
        }
        result = std::move(*utf8);
        return true;
    });
    return result;
}

bool PlatformClass::callBool(const char* name) {
    bool result = false;
    withMethod(name, "()Z", [&](const Target& t, jmethodID id) {
        jboolean value = t.env->CallBooleanMethod(t.instance, id);
        if (clearException(t.env, std::string("calling ") + name)) {
            return false;
        }
        result = value == JNI_TRUE;
        return true;
    });
    return result;
}

bool PlatformClass::registerNatives() {
    JNIEnv* env = engine::Jvm::currentEnv();
    if (env == nullptr) {
        return false;
    }
    engine::jni::LocalFrame frame(env);
    if (!frame.ok()) {
        return false;
    }
    jclass cls = env->FindClass(kClassName);
    if (clearException(env, "looking up the platform class") || cls == nullptr) {
        return false;
    }
    const auto& natives = bridgeNativeMethods();
    if (env->RegisterNatives(cls, natives.data(), static_cast<jint>(natives.size())) != 0) {
        clearException(env, "binding the native entry points");
        return false;
    }
    return true;
}

} // namespace qn
