// Calls into the platform class "cpp/bridge/java/BridgeJava" through JNI: the class is looked up on
// every call, its singleton once (kept as a global reference), each method once by name and signature.
// Anything missing (no JVM on this thread, no class, no singleton, no method, a Java exception) makes the
// call do nothing and yield "" or false. Main thread only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <jni.h>
#include <string>
#include <string_view>

namespace qn {

class PlatformClass {
  public:
    static constexpr const char* kClassName = "cpp/bridge/java/BridgeJava";

    // One argument of a platform method: a string, a 32-bit integer or a float.
    struct Arg {
        enum class Kind { String, Int, Float } kind;
        std::string_view text;
        jint integer = 0;
        jfloat real = 0;
        Arg(std::string_view s) : kind(Kind::String), text(s) {}
        Arg(const std::string& s) : kind(Kind::String), text(s) {}
        Arg(const char* s) : kind(Kind::String), text(s) {}
        Arg(int32_t i) : kind(Kind::Int), integer(i) {}
        Arg(float f) : kind(Kind::Float), real(f) {}
    };

    // True when the method can be reached now (used before a request stores its completion).
    static bool canCall(const char* name, const char* signature);
    // False when the call could not be made or raised.
    static bool callVoid(const char* name, const char* signature, std::initializer_list<Arg> args = {});
    // "()Ljava/lang/String;" methods; "" on any failure or a null result.
    static std::string callString(const char* name);
    // "()Z" methods; false on any failure.
    static bool callBool(const char* name);
    // Binds the native entry points to the class so an embedded JVM reaches them; false when the class
    // cannot be reached or does not declare them.
    static bool registerNatives();
};

} // namespace qn
