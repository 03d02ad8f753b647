// The limits of what an answer may give the game to keep, show or send back.
#include "model/AnswerLimits.h"

#include "model/Card.h"
#include "model/Weapon.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace answer_limits;

TEST(AnswerLimits, IdentifiersTokensAndKeysByLengthAndCharacter) {
    EXPECT_TRUE(isIdentifier("AB7-x_y.z:1"));
    // 64 characters is the longest identifier that passes; the list below starts its length check
    // at 65.
    EXPECT_TRUE(isIdentifier(std::string(64, 'A')));
    // The string with a zero byte is built with its length of 3, since otherwise it would end at
    // the zero and become a valid \"a\". Letters beyond ASCII are refused too.
    for (const std::string& bad :
         {std::string(), std::string(65, 'A'), std::string("a b"), std::string("a/b"), std::string("a,b"),
          std::string("a\0b", 3), std::string("Zo\xc3\xab")}) {
        EXPECT_FALSE(isIdentifier(bad)) << bad;
    }
    EXPECT_TRUE(isToken("0123abcdef"));
    // Tokens may also hold '+', '/' and '=', which base64 text needs; the slash is refused in an
    // identifier.
    EXPECT_TRUE(isToken("eyJh.bG+/=_-:"));
    EXPECT_TRUE(isToken(std::string(512, 't')));
    EXPECT_FALSE(isToken(std::string(513, 't')));
    EXPECT_FALSE(isToken(""));
    EXPECT_FALSE(isToken("a\nb"));
    // Unlike an identifier or a token, a key may be empty. Spaces and line ends pass because PEM
    // text contains them, but a tab doesn't.
    EXPECT_TRUE(isKey(""));
    EXPECT_TRUE(isKey("-----BEGIN PUBLIC KEY-----\r\nMIIB+/=\n"));
    EXPECT_TRUE(isKey(std::string(8192, 'k')));
    EXPECT_FALSE(isKey(std::string(8193, 'k')));
    EXPECT_FALSE(isKey("MII\tB"));
    EXPECT_FALSE(isKey("MII\xc3\xa9"));
}

TEST(AnswerLimits, NamesAreShortWellFormedUtf8WithoutControls) {
    for (const std::string& good : {std::string(), std::string("Zo\xc3\xab"), std::string("\xe2\x82\xac 5"),
                                    std::string("\xf0\x9f\x8d\x89"), std::string(256, 'n')}) {
        EXPECT_TRUE(isName(good)) << good;
    }
    // Apart from the overlong first entry, each of these breaks a rule on characters or encoding.
    // The C1 control is well-formed UTF-8 and fails only as a control, while the last entry ends
    // in a continuation byte with no lead byte.
    const std::string bad[] = {
        std::string(257, 'n'),
        "a\tb",
        "a\x7f",
        "\xc2\x85",         // a C1 control
        "\xc3",             // cut short
        "\xc0\xaf",         // overlong '/'
        "\xe0\x80\xaf",     // overlong '/'
        "\xed\xa0\x80",     // a surrogate
        "\xf4\x90\x80\x80", // beyond U+10FFFF
        "\xff",
        "ab\x80",
    };
    for (const std::string& name : bad) {
        EXPECT_FALSE(isName(name)) << name;
    }
}

TEST(AnswerLimits, LevelsWithRoundsAndRecords) {
    EXPECT_FALSE(isLevel(0));
    EXPECT_TRUE(isLevel(1));
    // The range includes both its ends, 1 and 429496729.
    EXPECT_TRUE(isLevel(429496729));
    EXPECT_FALSE(isLevel(429496730));
    EXPECT_FALSE(isLevel(-1));
    Card card;
    // Fields that were not given are empty and pass, although isIdentifier refuses an empty
    // string.
    EXPECT_TRUE(fits(card)) << "nothing given";
    card.id = "c1";
    card.name = "Gift \xe2\x82\xac";
    EXPECT_TRUE(fits(card));
    // One bad field is enough to refuse the whole record; here it is the space.
    card.currencyCode = "US D";
    EXPECT_FALSE(fits(card));
    Weapon weapon;
    weapon.id = "1-1";
    EXPECT_TRUE(fits(weapon));
    weapon.id = std::string(100, '1');
    EXPECT_FALSE(fits(weapon));
}

} // namespace
