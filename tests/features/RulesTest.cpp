// The plain rules of the shop, the order form and the record rows, without nodes: the region shown at
// opening, colour sets and cost labels, the order checks in their order, the shortened order time,
// the status displays and the relative times of withdrawals with the boundaries of their table.
#include "features/exchange/OrderCheck.h"
#include "features/records/RecordRules.h"
#include "features/shop/ShopRules.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

// The saved region wins without being looked up in the list: United Kingdom comes back although
// the areas hold just Canada and Australia. Without a saved one, an empty list gives the fixed
// default and any other list its first entry.
TEST(ShopRulesTest, TheRegionAtOpeningIsTheSavedOneElseUnitedStatesWithoutAreasElseTheFirst) {
    const std::vector<Area> areas{{"Canada"}, {"Australia"}};
    EXPECT_EQ(shop::regionAtOpening("United Kingdom", areas), "United Kingdom");
    EXPECT_EQ(shop::regionAtOpening("United Kingdom", {}), "United Kingdom");
    EXPECT_EQ(shop::regionAtOpening("", {}), "United States");
    EXPECT_EQ(shop::regionAtOpening("", areas), "Canada");
}

TEST(ShopRulesTest, AmazonAnywhereInTheNameIsYellowEverythingElseBlue) {
    using shop::CardColours;
    EXPECT_EQ(shop::cardColours("Amazon"), CardColours::Yellow);
    EXPECT_EQ(shop::cardColours("Gift card by Amazon US"), CardColours::Yellow);
    EXPECT_EQ(shop::cardColours("amazon"), CardColours::Blue) << "the test is case-sensitive";
    EXPECT_EQ(shop::cardColours("Google"), CardColours::Blue);
    EXPECT_EQ(shop::cardColours("Paypal"), CardColours::Blue);
    EXPECT_EQ(shop::cardColours(""), CardColours::Blue);
    // The image names are C strings, so they are compared by content; EXPECT_EQ would compare the
    // pointers.
    EXPECT_STREQ(shop::faceImage(CardColours::Yellow), "shop_card_yellow.png");
    EXPECT_STREQ(shop::plateImage(CardColours::Yellow), "shop_diamond_yellow.png");
    EXPECT_STREQ(shop::faceImage(CardColours::Blue), "shop_card_blue.png");
    EXPECT_STREQ(shop::plateImage(CardColours::Blue), "shop_diamond_blue.png");
}

TEST(ShopRulesTest, TheCostLabelCountsWholeThousandsAndTheLinesJoinTheirParts) {
    // The division drops the remainder: 2500 / 1000 gives 2, and 999 gives 0, not 1.
    EXPECT_EQ(shop::costLabel(2500), "2k");
    EXPECT_EQ(shop::costLabel(999), "0k");
    EXPECT_EQ(shop::costLabel(0), "0k");
    EXPECT_EQ(shop::costLabel(1000), "1k");
    EXPECT_EQ(shop::costLabel(10000), "10k");
    // Read from the server's JSON, as the shop gets them.
    const Card card =
        nlohmann::json{{"currencyCode", "GBP"}, {"currency", "\xC2\xA3"}, {"price", "10"}}.get<Card>();
    EXPECT_EQ(shop::priceLine(card), "GBP \xC2\xA3"
                                     "10");
    // The price is a number here and a string in the card above, and both end up as text: "$" and
    // 5 give "$5".
    const Redeem redeem =
        nlohmann::json{{"username", "ABC****"}, {"currency", "$"}, {"price", 5}}.get<Redeem>();
    EXPECT_EQ(shop::tickerText(redeem), "ABC**** had redeemed $5");
}

TEST(OrderCheckTest, DiamondsComeFirstThenEmptyFieldsThenTheExactEmailComparison) {
    struct Case {
        int32_t diamonds;
        const char* email;
        const char* confirmation;
        const char* phone;
        // No value means that the order may go ahead.
        std::optional<std::string> refusal;
    };
    const int32_t cost = 5000;
    // Several cases break more than one rule, and the expected text shows which rule is checked
    // first. With 4999 diamonds and every field empty the diamonds are named; with two different
    // emails and no phone the empty field is. 5000 diamonds for a cost of 5000 are enough. A
    // capital letter or a trailing space makes the emails differ, and a single space counts as
    // filled in, since nothing is trimmed.
    for (const Case& c : {
             Case{4999, "", "", "", "Not Enough Diamonds"},
             Case{4999, "a@b.c", "a@b.c", "1", "Not Enough Diamonds"},
             Case{5000, "", "a@b.c", "1", "Input can not be empty"},
             Case{5000, "a@b.c", "", "1", "Input can not be empty"},
             Case{5000, "a@b.c", "x@y.z", "", "Input can not be empty"},
             Case{5000, "a@b.c", "A@b.c", "1", "Email do not match"},
             Case{5000, "a@b.c", "a@b.c ", "1", "Email do not match"},
             Case{5000, "a@b.c", "a@b.c", "1", std::nullopt},
             Case{9000, " ", " ", " ", std::nullopt},
         }) {
        EXPECT_EQ(exchange::orderRefusal(c.diamonds, cost, c.email, c.confirmation, c.phone), c.refusal)
            << c.diamonds << " '" << c.email << "' '" << c.confirmation << "' '" << c.phone << "'";
    }
}

TEST(RecordRulesTest, TheOrderTimeLosesItsDashesAndTimeOnlyWhenLongerThanTenCharacters) {
    // The pieces are taken by position: characters 0 to 3, 5 to 6 and 8 to 9, so 2026, 03 and 05.
    EXPECT_EQ(records::shortOrderTime("2026-03-05 10:20:30"), "20260305");
    // Eleven characters are enough to be shortened, even if the last is a space; the ten on the
    // next line keep their dashes.
    EXPECT_EQ(records::shortOrderTime("2026-03-05 "), "20260305");
    EXPECT_EQ(records::shortOrderTime("2026-03-05"), "2026-03-05");
    EXPECT_EQ(records::shortOrderTime("short"), "short");
    EXPECT_EQ(records::shortOrderTime(""), "");
    // Letters show that the dashes aren't searched for: e and h, at positions 4 and 7, drop out,
    // and so does everything from position 10 on.
    EXPECT_EQ(records::shortOrderTime("abcdefghijkl"), "abcdfgij");
}

TEST(RecordRulesTest, FiveStatusDisplaysAndNothingForAnyOtherValue) {
    using records::StatusDisplay;
    struct Case {
        int32_t status;
        StatusDisplay display;
        const char* text;
    };
    // Success and Failure have an empty text because the row shows an icon for them. Values
    // outside 0 to 5, negative ones included, map to Nothing instead of failing.
    for (const Case& c :
         {Case{0, StatusDisplay::Processing, "Processing"}, Case{1, StatusDisplay::Pending, "Pending"},
          Case{4, StatusDisplay::Pending, "Pending"}, Case{5, StatusDisplay::Pending, "Pending"},
          Case{2, StatusDisplay::Success, ""}, Case{3, StatusDisplay::Failure, ""},
          Case{6, StatusDisplay::Nothing, ""}, Case{-1, StatusDisplay::Nothing, ""}}) {
        EXPECT_EQ(records::statusDisplay(c.status), c.display) << c.status;
        EXPECT_EQ(records::statusText(records::statusDisplay(c.status)), c.text) << c.status;
    }
}

// The zone belongs to the whole process, so it is saved before each test and put back afterwards;
// otherwise the tests that run later in this program would inherit UTC.
class RelativeTimeTest : public ::testing::Test {
  protected:
    // Calendar dates in a fixed zone, so the date rows read the same on every machine.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // The value is copied because setenv may invalidate the pointer from getenv. An unset
        // variable is kept apart from an empty one, since TearDown has to undo them differently.
        saved = tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        if (saved) {
            setenv("TZ", saved->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    std::optional<std::string> saved;
};

TEST_F(RelativeTimeTest, AgesAcrossTheBoundariesOfTheTable) {
    const int64_t now = 1772700000; // 2026-03-05 08:40:00 UTC
    struct Case {
        int64_t age;
        const char* text;
    };
    // Each boundary is tried from both sides: 59 and 60, 119 and 120, 3599 and 3600, 7199 and
    // 7200. The last one in hours is 86400 itself, so 86401 is the first age to give a date.
    // Negative ages lie in the future and read as just now however far off they are.
    for (const Case& c : {
             Case{0, "Just now"},
             Case{59, "Just now"},
             Case{60, "1 min ago"},
             Case{119, "1 min ago"},
             Case{120, "2 mins ago"},
             Case{3599, "59 mins ago"},
             Case{3600, "1 hour ago"},
             Case{7199, "1 hour ago"},
             Case{7200, "2 hours ago"},
             Case{86400, "24 hours ago"},
             Case{86401, "2026-3-4"},
             Case{-1, "Just now"},
             Case{-86400 * 400, "Just now"},
         }) {
        // The time goes in as text, the form in which the records carry it. An age of -1 becomes
        // now + 1.
        EXPECT_EQ(records::relativeTime(std::to_string(now - c.age), now), c.text) << c.age;
    }
}

TEST_F(RelativeTimeTest, DatesHaveNoPaddingAndATimeThatIsNotANumberShowsNothing) {
    const int64_t now = 1800000000;
    EXPECT_EQ(records::relativeTime("1772668800", now), "2026-3-5"); // 2026-03-05 00:00 UTC
    // Zero is a valid time and gives the date of the epoch; it isn't taken for a missing one.
    EXPECT_EQ(records::relativeTime("0", now), "1970-1-1");
    // The whole text has to be a number: trailing letters, a leading space and a fraction are
    // refused, and so are digits that don't fit into 64 bits.
    for (const char* bad : {"", "abc", "12x", " 12", "1.5", "99999999999999999999999"}) {
        EXPECT_EQ(records::relativeTime(bad, now), "") << bad;
    }
    // The distance from here to now is 2^63 + 1800000000, which is more than an int64_t can hold,
    // so a plain subtraction would overflow. The text it gives isn't compared.
    const int64_t lowest = std::numeric_limits<int64_t>::min();
    EXPECT_NO_FATAL_FAILURE(records::relativeTime(std::to_string(lowest), now)); // far apart: no overflow
    EXPECT_EQ(records::relativeTime(std::to_string(std::numeric_limits<int64_t>::max()), now), "Just now");
}

} // namespace
