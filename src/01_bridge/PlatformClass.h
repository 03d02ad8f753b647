// Calls into the platform side by method name. On the desktop that is the Java platform class
// "cpp/bridge/java/BridgeJava" through JNI (PlatformClass.cpp): the class is looked up on every call, its
// singleton once (kept as a global reference), each method once by name and signature. On the web it is
// the page's platform object (web/PlatformClass.cpp), whose methods carry the same names. Anything
// missing (no JVM on this thread, no class or object, no method, an exception) makes the call do nothing
// and yield "" or false. Main thread only.
#pragma once

#include <cstdint>
#include <initializer_list>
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
        int32_t integer = 0;
        float real = 0;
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
