/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions on plain strings, which needs
 * no JVM, and then how the Jvm calls answer when none is running. The last test exits through a
 * child process, whose exit code carries the result.
 */
#include "engine/platform/JniString.h"

#include "engine/platform/Jvm.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using engine::jni::utf16ToUtf8;
using engine::jni::utf8ToUtf16;

TEST(JniString, RoundTripsTextOutsideTheBasicPlaneAndNul) {
    // The NUL is appended as a char because building a string from a literal stops at the first
    // NUL.
    const std::string text = std::string("Zo\xC3\xAB \xF0\x9F\x98\x80 a") + '\0' + "b";
    std::u16string wide = utf8ToUtf16(text);
    EXPECT_EQ(wide, std::u16string(u"Zo\u00EB \U0001F600 a") + u'\0' + u"b");
    EXPECT_EQ(utf16ToUtf8(wide), text);
}

TEST(JniString, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string expected;
    };
    // One malformed sequence gives one U+FFFD however many bytes it has, and the text around it
    // survives. The last row splits its literal because A is a hex digit and would otherwise join
    // the \xC3 escape.
    const Case cases[] = {
        {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
        {"truncated sequence at end", "a\xE2\x82", u"a\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"lead byte followed by ascii",
         "\xC3"
         "A",
         u"\uFFFDA"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.expected) << c.name;
    }
    EXPECT_EQ(utf16ToUtf8(u"x\xD800y"), "x\xEF\xBF\xBDy") << "unpaired high surrogate";
    EXPECT_EQ(utf16ToUtf8(u"\xDC00"), "\xEF\xBF\xBD") << "lone low surrogate";
}

// In a child process of its own (this program re-run for this test only), where no JVM was started.
TEST(Jvm, WithoutAJvmThereIsNoEnvironmentAndNothingToAttachTo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool held = !engine::Jvm::isRunning() && engine::Jvm::currentEnv() == nullptr &&
                        engine::Jvm::attachCurrentThread("worker") == nullptr;
            engine::JvmThreadScope scope("worker");
            held = held && scope.env() == nullptr;
            engine::Jvm::detachCurrentThread(); // harmless
            std::_Exit(held ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
