/*
 * Checks the standard and URL-safe Base64 codecs against a fixed table, by round trips and with
 * malformed text. The table drives both forms in both directions. Decoders return an optional,
 * empty for rejected text, so the table and round-trip tests assert that it holds a value before
 * reading it.
 */
#include "engine/base/Base64.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Builds the string from the iterator range, so zero bytes are kept and count in the comparison.
std::string asString(const std::vector<uint8_t>& v) {
    return {v.begin(), v.end()};
}

struct Vector {
    std::string plain;
    std::string standard;
    std::string urlSafe;
};

// RFC 4648 test vectors plus bytes that hit '+' and '/'.
const Vector kVectors[] = {
    {"", "", ""},
    {"f", "Zg==", "Zg"},
    {"fo", "Zm8=", "Zm8"},
    {"foo", "Zm9v", "Zm9v"},
    {"foob", "Zm9vYg==", "Zm9vYg"},
    {"fooba", "Zm9vYmE=", "Zm9vYmE"},
    {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
    {std::string("\xfb\xff\xbf", 3), "+/+/", "-_-_"},
    {std::string("\x00\x00", 2), "AAA=", "AAA"},
};

TEST(Base64, EncodesAndDecodesKnownVectors) {
    for (const auto& v : kVectors) {
        EXPECT_EQ(engine::base64::encode(v.plain), v.standard) << v.standard;
        EXPECT_EQ(engine::base64::encodeUrlSafe(v.plain), v.urlSafe) << v.standard;
        auto back = engine::base64::decode(v.standard);
        ASSERT_TRUE(back.has_value()) << v.standard;
        EXPECT_EQ(asString(*back), v.plain);
        auto backUrl = engine::base64::decodeUrlSafe(v.urlSafe);
        ASSERT_TRUE(backUrl.has_value()) << v.urlSafe;
        EXPECT_EQ(asString(*backUrl), v.plain);
    }
}

TEST(Base64, EveryByteValueRoundTripsOnOneLine) {
    std::string all;
    // The counter is an int because an 8-bit one would wrap before reaching 256 and never end the
    // loop.
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<char>(i));
    }
    // 37 leaves remainder 1 when divided by 3, so successive lengths 0, 37, 74 need no, two and
    // one padding characters in turn.
    for (std::size_t len = 0; len <= all.size(); len += 37) {
        std::string part = all.substr(0, len);
        std::string text = engine::base64::encode(part);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        auto back = engine::base64::decode(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(asString(*back), part);
    }
}

TEST(Base64, UrlSafeFormNeverHoldsAPathSeparator) {
    // A URL whose standard form contains '/'.
    std::string url = "http://127.0.0.1:10003/images/card?size=large&v=2>>>???";
    // Guards the test's premise: without a '/' in the standard form, the check on the URL-safe
    // name would prove little.
    ASSERT_NE(engine::base64::encode(url).find('/'), std::string::npos);
    std::string name = engine::base64::encodeUrlSafe(url);
    EXPECT_EQ(name.find_first_of("/+=\\"), std::string::npos);
    EXPECT_EQ(asString(*engine::base64::decodeUrlSafe(name)), url);
}

TEST(Base64, RejectsMalformedText) {
    const char* bad[] = {
        "Zg",       // length not a multiple of four
        "Zg=",      // ditto
        "Z===",     // three padding characters
        "====",     // padding only
        "Zg==Zg==", // padding in the middle
        "Zm9v\n",   // line break
        "Zm 9",     // space
        "Zm9*",     // character outside the alphabet
        "Zm-_",     // URL-safe characters in the standard form
        "Zh==",     // non-zero bits after the last byte
        "Zm9=",     // ditto, one padding character
        "Z=g=",     // padding followed by data
    };
    // "Zh==" shows the leftover-bits rule: 'f' is 01100110, giving 011001 (Z) and 100000 (g). With
    // h, 100001, the first eight bits are still 'f', so accepting it would give one value two
    // spellings.
    for (const char* text : bad) {
        EXPECT_FALSE(engine::base64::decode(text).has_value()) << text;
    }
    const char* badUrl[] = {"Z", "Zm+/", "Zg=", "Zh", "Zm9v!"};
    for (const char* text : badUrl) {
        EXPECT_FALSE(engine::base64::decodeUrlSafe(text).has_value()) << text;
    }
}

TEST(Base64, EncodeTakesRawBuffers) {
    const uint8_t bytes[] = {0x00, 0xff, 0x10};
    // The bits regroup as 000000 001111 111100 010000, or 0, 15, 60, 16: A, P, 8, Q.
    EXPECT_EQ(engine::base64::encode(bytes, sizeof bytes), "AP8Q");
    EXPECT_EQ(engine::base64::encode(nullptr, 0), "");
}

} // namespace
