// Conversion between the game's UTF-8 strings and Java strings. Goes through UTF-16 so that characters
// outside the basic plane (emoji in account names) and embedded NULs survive, which the JNI "modified
// UTF-8" calls would mangle.
#pragma once

#include <jni.h>
#include <optional>
#include <string>
#include <string_view>

namespace engine::jni {

// A new local reference, or null with a Java exception pending (out of memory). Malformed UTF-8
// sequences become U+FFFD.
jstring toJavaString(JNIEnv* env, std::string_view utf8);
// The string's text in UTF-8; "" for a null reference; nullopt when the JVM raised an exception.
// Unpaired surrogates become U+FFFD.
std::optional<std::string> toUtf8(JNIEnv* env, jstring text);

// Plain conversions, exposed for tests.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

// Local references made between construction and destruction are freed at the end of the scope. The
// thread that started the JVM never returns to Java, so without this its local references would pile up.
class LocalFrame {
  public:
    explicit LocalFrame(JNIEnv* env, jint capacity = 16);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool ok() const { return ok_; }

  private:
    JNIEnv* env_;
    bool ok_;
};

// True (and the exception cleared, its text logged as a warning) when a Java exception is pending.
bool clearException(JNIEnv* env, std::string_view what);

} // namespace engine::jni
