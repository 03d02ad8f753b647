/*
 * Converts text between UTF-8 and the UTF-16 of Java strings, and keeps JNI exceptions and local
 * references in hand. Malformed text becomes replacement characters rather than an error. toUtf8
 * can leave a Java exception pending, which clearException turns into a logged warning;
 * clearException in turn uses toUtf8 to read the exception's own text.
 */
#include "engine/platform/JniString.h"

#include "engine/base/Log.h"

#include <vector>

namespace engine::jni {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // For U+1F600 the remainder is 0xF600: its top bits 0x3D give 0xD83D and its low ten bits
        // 0x200 give 0xDE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

} // namespace

std::u16string utf8ToUtf16(std::string_view in) {
    std::u16string out;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        auto lead = static_cast<unsigned char>(in[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        if (length == 1) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        char32_t c = length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        // A stray continuation byte has length 0, and a sequence cut off by the end of the input
        // fails the second test before any byte past the end is read.
        bool good = length != 0 && i + length <= in.size();
        for (int k = 1; good && k < length; ++k) {
            auto next = static_cast<unsigned char>(in[i + k]);
            good = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The bytes C0 AF decode to 0x2F, below the two-byte minimum of 0x80, and are rejected.
        if (good && (c < kMinimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) {
            good = false;
        }
        // One replacement stands for the whole broken sequence. E2 82 41 gives a replacement and
        // then 'A', since 41 is not a continuation byte.
        if (!good) {
            out += static_cast<char16_t>(kReplacement);
            ++i;
            // Skip the continuation bytes of the broken sequence.
            while (i < in.size() && (static_cast<unsigned char>(in[i]) & 0xC0) == 0x80) {
                ++i;
            }
            continue;
        }
        appendUtf16(out, c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view in) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        // Only a high surrogate followed by a low one forms a pair; a surrogate on its own is
        // replaced below.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

// Goes through UTF-16 because NewStringUTF expects JNI's modified UTF-8, which encodes U+0000 and
// characters above U+FFFF differently.
jstring toJavaString(JNIEnv* env, std::string_view utf8) {
    std::u16string text = utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

// A null string reads as empty text; nullopt means the copy failed, with the exception still
// pending for the caller to clear.
std::optional<std::string> toUtf8(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return std::string();
    }
    jsize length = env->GetStringLength(text);
    std::u16string buffer(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(buffer.data()));
    if (env->ExceptionCheck()) {
        return std::nullopt;
    }
    return utf16ToUtf8(buffer);
}

// A failed push leaves an exception pending, cleared here, and no frame, so the destructor must
// not pop one.
LocalFrame::LocalFrame(JNIEnv* env, jint capacity) : env_(env), ok_(env->PushLocalFrame(capacity) == 0) {
    if (!ok_) {
        clearException(env_, "reserving local references");
    }
}

LocalFrame::~LocalFrame() {
    if (ok_) {
        // Frees the local references made inside the frame; passing null carries none of them out.
        env_->PopLocalFrame(nullptr);
    }
}

bool clearException(JNIEnv* env, std::string_view what) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the lookups below, since most JNI calls are not allowed while an exception is
    // pending.
    env->ExceptionClear();
    std::string message = "Java exception while " + std::string(what);
    if (jclass throwable = env->FindClass("java/lang/Throwable")) {
        jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
        if (toString != nullptr) {
            auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            if (!env->ExceptionCheck()) {
                if (auto utf8 = toUtf8(env, text)) {
                    message += ": " + *utf8;
                }
            }
            env->DeleteLocalRef(text);
        }
        env->DeleteLocalRef(throwable);
    }
    // Finding the class or running toString may itself have thrown; the message then goes out
    // without the detail.
    env->ExceptionClear();
    env->DeleteLocalRef(thrown);
    logWarning(message);
    return true;
}

} // namespace engine::jni
