/*
 * Feeds small JSON values to the model's record types and checks what each field becomes. Most
 * checks go through read(), which starts from a default object, so a field the reader skips shows
 * its default. The common rule is that a missing, wrongly typed or out-of-range value is left
 * alone and does not throw. The JsonReadTest cases at the end check the integer reader, the parser
 * and the compact writer directly. The tests share no state and can run in any order.
 */
#include "model/Area.h"
#include "model/Card.h"
#include "model/Invitee.h"
#include "model/JsonRead.h"
#include "model/Message.h"
#include "model/Record.h"
#include "model/Redeem.h"
#include "model/Weapon.h"
#include "model/Wheel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// T must be default constructible. The call to from_json is unqualified, so the overload is found
// through the argument types, and a new record type works here without further changes.
template <class T> T read(const json& j) {
    T value;
    from_json(j, value);
    return value;
}

TEST(WeaponTest, IndexFromCode) {
    struct Case {
        const char* id;
        int32_t index;
    };
    // A code "tier-place" maps to (tier - 1) * 16 + place - 1, so "2-16" gives 16 + 15 = 31 and
    // "2-3" gives 18. Blanks before a number and text after the second one are tolerated; a
    // missing or oversized number gives -1.
    const Case cases[] = {
        {"1-1", 0},
        {"2-16", 31},
        {"2-3", 18},
        {"", -1},
        {"abc", -1},
        {"1-", -1},
        {"1-x", -1},
        {"-3", -1},
        {" 1- 2", 1},
        {"2-3tail", 18},
        {"99999999999-1", -1},
        // Unreadable codes that the bare formula would put on a real place: "3" on 30, "1-17" on the
        // place of "2-1", "2-0" on the place of "1-16", "0-5" on 4.
        {"3", -1},
        {"1-17", -1},
        {"2-0", -1},
        {"0-5", -1},
        // Past the two tiers of the armory: "3-1" would be index 32, one beyond the last weapon.
        {"3-1", -1},
        {"3-16", -1},
        {"2147483647-1", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Weapon::indexOf(c.id), c.index) << c.id;
        // The index is derived from the id while reading, so the JSON route must agree with
        // indexOf for every code, including the unreadable ones.
        EXPECT_EQ(read<Weapon>(json{{"id", c.id}}).index, c.index) << c.id;
    }
    EXPECT_EQ(Weapon::indexOf("2147483647-2147483647"), -1) << "index beyond 32 bits";
}

TEST(WeaponTest, FieldsAndDefaults) {
    const Weapon d = read<Weapon>(json::object());
    EXPECT_EQ(d.id, "");
    // With no id there is no place in the armory. The default is -1 because 0 is the index of
    // "1-1".
    EXPECT_EQ(d.index, -1);
    EXPECT_EQ(d.level, Weapon::Coin);
    EXPECT_EQ(d.purchasedBy, 0);
    EXPECT_EQ(d.price, 0);
    EXPECT_FALSE(d.unlock);

    const Weapon w = read<Weapon>(json::parse(R"({"id":"2-5","type":2,"pType":3,"price":800,"unlock":5})"));
    EXPECT_EQ(w.id, "2-5");
    // Tier 2, place 5: 16 + 4 = 20. The JSON carries no index of its own.
    EXPECT_EQ(w.index, 20);
    EXPECT_EQ(w.level, Weapon::Diamond);
    EXPECT_EQ(w.purchasedBy, 3);
    EXPECT_EQ(w.price, 800);
    EXPECT_TRUE(w.unlock) << "a non-zero number owns the weapon";
    EXPECT_FALSE(read<Weapon>(json{{"unlock", 0}}).unlock);
}

// Wrong types, nulls and numbers outside 32 bits leave defaults; nothing throws.
TEST(WeaponTest, UnreadableValuesKeepDefaults) {
    // The number 4294967296 is 2^32, one past the unsigned 32-bit range. The boolean for "unlock"
    // does not count as a non-zero number, and the price inside "nested" must not be taken for the
    // weapon's own.
    const json bad = json::parse(
        R"({"id":12,"type":"2","pType":null,"price":4294967296,"unlock":true,"nested":{"price":5}})");
    Weapon w;
    EXPECT_NO_THROW(from_json(bad, w));
    EXPECT_EQ(w.id, "");
    EXPECT_EQ(w.level, Weapon::Coin);
    EXPECT_EQ(w.price, 0);
    EXPECT_FALSE(w.unlock);
    // A root that is not an object is accepted and leaves the record as it was.
    for (const json& notObject : {json(nullptr), json(3), json("x"), json::array({1, 2})}) {
        EXPECT_NO_THROW(from_json(notObject, w));
        EXPECT_EQ(w.index, -1);
    }
}

TEST(WheelTest, TypeWinsOverResultType) {
    EXPECT_EQ(read<Wheel>(json{{"resultType", 3}, {"type", 4}}).type, 4);
    EXPECT_EQ(read<Wheel>(json{{"type", 4}, {"resultType", 3}}).type, 4);
    EXPECT_EQ(read<Wheel>(json{{"resultType", 3}}).type, 3);
    // The fallback to "resultType" also applies when "type" is present but is text: 3 is kept
    // instead of 4.
    EXPECT_EQ(read<Wheel>(json{{"resultType", 3}, {"type", "4"}}).type, 3)
        << "an unreadable type is not read";
    const Wheel w = read<Wheel>(json{{"value", 250}});
    EXPECT_EQ(w.type, 0);
    EXPECT_EQ(w.value, 250);
}

TEST(AreaTest, OnlyStrings) {
    EXPECT_EQ(read<Area>(json("US")).name, "US");
    EXPECT_EQ(read<Area>(json(5)).name, "");
    EXPECT_EQ(read<Area>(json{{"name", "US"}}).name, "") << "elements are bare strings";
}

TEST(CardTest, AllFields) {
    const json j = json::parse(R"({"area":"US","diamond":5000,"id":"c1","name":"Store card","currency":"$",
        "currencyCode":"USD","price":"10","imgUrl":"http://h/c.png","isLock":1,"isSale":0,"isHot":7})");
    const Card c = read<Card>(j);
    const Card copy = c;
    // The copy must carry every field, so it goes through the same checks as the original. The
    // flags stay plain numbers: 7 remains 7, unlike a weapon's unlock, which becomes a bool.
    for (const Card& x : {c, copy}) {
        EXPECT_EQ(x.area, "US");
        EXPECT_EQ(x.diamond, 5000);
        EXPECT_EQ(x.id, "c1");
        EXPECT_EQ(x.name, "Store card");
        EXPECT_EQ(x.currency, "$");
        EXPECT_EQ(x.currencyCode, "USD");
        EXPECT_EQ(x.price, "10");
        EXPECT_EQ(x.imgUrl, "http://h/c.png");
        EXPECT_EQ(x.isLock, 1);
        EXPECT_EQ(x.isSale, 0);
        EXPECT_EQ(x.isHot, 7);
    }
    EXPECT_EQ(read<Card>(json{{"price", 10}}).price, "") << "a number is not the price text";
}

TEST(RecordTest, FieldsAndFloatDiamond) {
    const Record r = read<Record>(json::parse(
        R"({"ctime":"2020-01-02 10:11:12","currency":"$","diamond":1500.5,"id":"o1","name":"Card",
            "price":"5","rid":"R-9","status":2})"));
    EXPECT_EQ(r.ctime, "2020-01-02 10:11:12") << "orders keep the whole time";
    EXPECT_EQ(r.currency, "$");
    EXPECT_FLOAT_EQ(r.diamond, 1500.5f);
    EXPECT_EQ(r.id, "o1");
    EXPECT_EQ(r.name, "Card");
    EXPECT_EQ(r.price, "5");
    EXPECT_EQ(r.rid, "R-9");
    EXPECT_EQ(r.status, 2);
    // The largest float is about 3.4e38, so 1e300 cannot be converted and the default stays.
    EXPECT_FLOAT_EQ(read<Record>(json{{"diamond", 1e300}}).diamond, 0.0f) << "beyond float range";
}

TEST(RedeemTest, AmountNeedsCurrencyAndIntegerPrice) {
    struct Case {
        json j;
        const char* amount;
    };
    // The amount is the currency followed by the price, so "$" and 10 give "$10". A price of 0
    // still counts as present, while text or 1e12, which is beyond 32 bits, leaves the amount
    // empty.
    const Case cases[] = {
        {{{"currency", "$"}, {"price", 10}}, "$10"},
        {{{"currency", "€"}, {"price", 0}}, "€0"},
        {{{"currency", "$"}}, ""},
        {{{"price", 10}}, ""},
        {{{"currency", "$"}, {"price", "10"}}, ""},
        {{{"currency", "$"}, {"price", 1e12}}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read<Redeem>(c.j).amount, c.amount) << c.j.dump();
    }
    const Redeem r = read<Redeem>(json{{"ctime", "2021-05-06"}, {"username", "ann"}});
    EXPECT_EQ(r.ctime, "2021-05-06");
    EXPECT_EQ(r.username, "ann");
}

TEST(InviteeTest, DateIsCutToTenCharacters) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The first ten characters are the date part, and shorter text passes whole. A Record's ctime
    // is not cut.
    const Case cases[] = {
        {"2020-01-02 10:11:12", "2020-01-02"}, {"2020-01-02", "2020-01-02"}, {"2020", "2020"}, {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(read<Invitee>(json{{"ctime", c.in}}).ctime, c.out) << c.in;
    }
    const Invitee i = read<Invitee>(json{{"name", "Bo"}, {"diamond", 30}});
    EXPECT_EQ(i.name, "Bo");
    EXPECT_EQ(i.diamond, 30);
}

TEST(MessageTest, AllFields) {
    const Message m = read<Message>(json::parse(
        R"({"id":"m1","content":"Hi","image":"http://i","title":"T","url":"http://u","type":3})"));
    EXPECT_EQ(m.id, "m1");
    EXPECT_EQ(m.content, "Hi");
    EXPECT_EQ(m.image, "http://i");
    EXPECT_EQ(m.title, "T");
    EXPECT_EQ(m.url, "http://u");
    EXPECT_EQ(m.type, 3);
    EXPECT_EQ(read<Message>(json{{"id", 7}}).id, "") << "an id must be a string";
}

TEST(JsonReadTest, IntegerRange) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // The limits of int32_t are accepted and one step beyond is refused, not wrapped. Fractions
    // are cut toward zero, so 3.9 gives 3 and -3.9 gives -3. Booleans, text and null are not
    // numbers.
    const Case cases[] = {
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"18446744073709551615", false, 0},
        {"3.9", true, 3},
        {"-3.9", true, -3},
        {"1e10", false, 0},
        {"true", false, 0},
        {"\"5\"", false, 0},
        {"null", false, 0},
    };
    for (const auto& c : cases) {
        int32_t v = 0;
        EXPECT_EQ(jsonread::readInt(json{{"k", json::parse(c.text)}}, "k", v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(JsonReadTest, ParseRefusesBadTextAndDeepNesting) {
    EXPECT_FALSE(jsonread::parse(""));
    EXPECT_FALSE(jsonread::parse("{\"a\":"));
    EXPECT_FALSE(jsonread::parse("not json"));
    EXPECT_FALSE(jsonread::parse("\"\xff\""));
    EXPECT_TRUE(jsonread::parse(std::string(40, '[') + std::string(40, ']')));
    // Forty levels pass and 100000 are refused, so nesting is capped. Without a cap, such input
    // could exhaust the stack in code that walks the value recursively.
    EXPECT_FALSE(jsonread::parse(std::string(100000, '[') + std::string(100000, ']')));
    EXPECT_FALSE(jsonread::parse(std::string(100000, '[')));
    const auto ok = jsonread::parse(R"({"b":1,"a":[true,null]})");
    ASSERT_TRUE(ok);
    // Object keys come out sorted and without spaces, whatever their order in the input. Expected
    // texts elsewhere rely on this.
    EXPECT_EQ(jsonread::compact(*ok), R"({"a":[true,null],"b":1})");
    // The library's dump() throws on invalid UTF-8 by default, so compact() has to ask for
    // replacement.
    EXPECT_NO_THROW(jsonread::compact(json("\xff"))) << "invalid UTF-8 is replaced";
}

} // namespace
