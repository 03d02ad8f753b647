/*
 * Checks the byte buffer CommonData and the EncryptionUtil functions that fill or read it. Key
 * text is wrapped into PEM, AES and RSA return their cipher bytes as a CommonData, and
 * base64Encode turns such a buffer into text. The ciphers are proved by decrypting with the
 * testkey helpers, and AES also against a published answer. A failed RSA call shows up as an empty
 * buffer, which encodes to an empty string.
 */
#include "net/EncryptionUtil.h"

#include "TestKey.h"
#include "net/CommonData.h"

#include <engine/base/Base64.h>
#include <gtest/gtest.h>

namespace {

// Copies the buffer into a vector so that it can be compared by value. An empty CommonData gives a
// null pointer and size 0, hence an empty range.
std::vector<uint8_t> bytes(const CommonData& d) {
    return {d.startPoint(), d.startPoint() + d.size()};
}

TEST(CommonDataTest, DeepCopiesAndEmptyHasNoBytes) {
    const CommonData empty;
    EXPECT_EQ(empty.startPoint(), nullptr);
    EXPECT_EQ(empty.length(), 0u);
    const CommonData emptyCopy(empty);
    EXPECT_EQ(emptyCopy.startPoint(), nullptr);

    CommonData a("abc", 3);
    CommonData b(a);
    EXPECT_NE(a.startPoint(), b.startPoint());
    EXPECT_EQ(b.toString(), "abc");
    EXPECT_EQ(b.size(), 3u);
    CommonData c("zz", 2);
    // The target holds 2 bytes and takes 3, so assignment has to replace the storage and the size
    // together.
    c = a;
    EXPECT_EQ(c.toString(), "abc");
    c = *&c; // self-assignment keeps the bytes
    EXPECT_EQ(c.toString(), "abc");
    c = empty;
    EXPECT_EQ(c.startPoint(), nullptr);
    EXPECT_EQ(c.size(), 0u);
}

// PEM text needs a line feed after every 64 characters of the body. The 216 characters here make
// three full lines and a last one of 216 - 192 = 24.
TEST(EncryptionUtilTest, PemLineFeeds) {
    std::string body;
    for (int i = 0; i < 216; ++i) {
        body += static_cast<char>('A' + i % 26);
    }
    const std::string pem = EncryptionUtil::pemFromKeyBody(body);
    const std::string expected = "-----BEGIN PUBLIC KEY-----\n" + body.substr(0, 64) + "\n" +
                                 body.substr(64, 64) + "\n" + body.substr(128, 64) + "\n" + body.substr(192) +
                                 "\n-----END PUBLIC KEY-----\n";
    EXPECT_EQ(pem, expected);
    EXPECT_EQ(body.substr(192).size(), 24u);

    // A line feed already at 64 is kept, not doubled.
    const std::string withBreak = body.substr(0, 64) + "\n" + body.substr(64, 151);
    // The input is 64 + 1 + 151 = 216 characters, but one is the line feed. That leaves 215 of key
    // text, so the last line has 23.
    const std::string pem2 = EncryptionUtil::pemFromKeyBody(withBreak);
    EXPECT_EQ(pem2.find("\n\n"), std::string::npos);
    EXPECT_EQ(pem2, "-----BEGIN PUBLIC KEY-----\n" + body.substr(0, 64) + "\n" + body.substr(64, 64) + "\n" +
                        body.substr(128, 64) + "\n" + body.substr(192, 23) + "\n-----END PUBLIC KEY-----\n");
    // A body of exactly one full line must not gain a blank line before the footer.
    EXPECT_EQ(EncryptionUtil::pemFromKeyBody(body.substr(0, 64)),
              "-----BEGIN PUBLIC KEY-----\n" + body.substr(0, 64) + "\n-----END PUBLIC KEY-----\n");
}

TEST(EncryptionUtilTest, AesLengthsAndKnownAnswer) {
    const std::string key = "1700000000xxxxxx";
    struct Case {
        std::size_t in, out;
    };
    // Padding is always added, up to the next multiple of 16: 15 bytes grow by 1 to 16, while 16
    // already fill a block and gain a whole one, giving 32. For 1000 the result is 63 * 16 = 1008.
    for (const Case c :
         {Case{0, 16}, Case{1, 16}, Case{15, 16}, Case{16, 32}, Case{17, 32}, Case{1000, 1008}}) {
        const std::string text(c.in, 'q');
        const CommonData cipher = EncryptionUtil::aesEncrypted(key, text);
        EXPECT_EQ(cipher.size(), c.out) << c.in;
        EXPECT_EQ(testkey::aesDecrypt(key, bytes(cipher)), text) << c.in;
    }
    // FIPS-197 appendix C.1: the first block is the raw cipher; the second is the padding block.
    std::string fipsKey, fipsText;
    // Key and text both begin with a zero byte, so code that treated them as C strings would see
    // them as empty.
    for (int i = 0; i < 16; ++i) {
        fipsKey += static_cast<char>(i);
        fipsText += static_cast<char>(i * 0x11);
    }
    const auto out = bytes(EncryptionUtil::aesEncrypted(fipsKey, fipsText));
    const std::vector<uint8_t> expected = {0x69, 0xc4, 0xe0, 0xd8, 0x6a, 0x7b, 0x04, 0x30,
                                           0xd8, 0xcd, 0xb7, 0x80, 0x70, 0xb4, 0xc5, 0x5a};
    ASSERT_EQ(out.size(), 32u);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 16), expected);
    // Only the first 16 bytes of a longer key count.
    EXPECT_EQ(bytes(EncryptionUtil::aesEncrypted(fipsKey + "ignored", fipsText)), out);
}

// A 128-byte RSA block loses at least 11 bytes to PKCS #1 v1.5 padding, so 117 bytes is the
// longest text that fits and 118 is refused. The padding is random, so equal input gives different
// cipher bytes and only decryption can confirm the result.
TEST(EncryptionUtilTest, RsaLimitsAndRoundTrip) {
    const testkey::KeyPair pair;
    ASSERT_EQ(pair.publicKeyBody().size(), 216u);
    const std::string fits(117, 'k');
    const CommonData cipher = EncryptionUtil::rsaSignature(fits, pair.publicKeyBody());
    ASSERT_EQ(cipher.size(), 128u);
    EXPECT_EQ(pair.decrypt(bytes(cipher)), fits);
    EXPECT_NE(bytes(EncryptionUtil::rsaSignature(fits, pair.publicKeyBody())), bytes(cipher))
        << "random padding";

    EXPECT_TRUE(EncryptionUtil::rsaSignature(std::string(118, 'k'), pair.publicKeyBody()).empty());
    EXPECT_TRUE(EncryptionUtil::rsaSignature("x", "").empty());
    EXPECT_TRUE(EncryptionUtil::rsaSignature("x", "not a key").empty());
    EXPECT_TRUE(EncryptionUtil::rsaSignature("x", pair.publicKeyBody().substr(0, 100)).empty());
    EXPECT_EQ(EncryptionUtil::base64Encode(EncryptionUtil::rsaSignature("x", "")), "");
}

TEST(EncryptionUtilTest, Base64IsStandardOnOneLine) {
    using namespace std::string_literals;
    // The s suffix makes a std::string of the full literal length; a plain literal would be cut at
    // the embedded zero byte.
    const std::string raw =
        "\xfb\xff\xfe binary \x00 with a long tail to pass seventy-six characters of output..."s;
    const std::string text = EncryptionUtil::base64Encode(CommonData(raw.data(), raw.size()));
    EXPECT_EQ(text, engine::base64::encode(raw));
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // The bytes fb ff fe split into the 6-bit values 62, 63, 63, 62, which are the two symbols
    // where the standard alphabet differs from the URL-safe one.
    EXPECT_EQ(text.substr(0, 4), "+//+");
    EXPECT_EQ(EncryptionUtil::base64Encode(CommonData("ab", 2)), "YWI=");
}

} // namespace
