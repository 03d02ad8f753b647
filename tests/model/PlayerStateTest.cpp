/*
 * Checks what the player, store and user singletons keep between launches, and the date and expiry
 * rules that work on the stored times. The singletons change in memory only; synchronize() writes
 * their fields through the shared settings store to a JSON file, and load() reads them back. A
 * restart is therefore played by opening the file again and loading all three. As the same objects
 * serve every test in the process, a test must reset or restore what it changes outside the
 * reloaded fields.
 */
#include "model/DateHelpers.h"
#include "model/Player.h"
#include "model/Store.h"
#include "model/User.h"

#include <cstdlib>
#include <ctime>
#include <engine/storage/SettingsStore.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A fresh settings file per test, and the three singletons re-read from it.
class PlayerStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test programs running at the same time out of each
        // other's files.
        dir_ = fs::temp_directory_path() / ("model-state-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        path_ = (dir_ / "settings.json").string();
        // A file left by an earlier run would give stored values in place of the defaults, so it
        // goes before restart() opens the path.
        fs::remove(path_);
        restart();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // What a new launch sees: the file as the last flush left it.
    void restart() {
        // The store must be opened first, since the three load() calls read from whatever it
        // holds.
        engine::SettingsStore::shared().open(path_);
        Player::getPlayer()->load();
        Store::getStore()->load();
        User::getUser()->load();
    }
    nlohmann::json fileValues() const {
        // Reads the file itself and not the store, so a value that was set but never flushed
        // doesn't show up here.
        std::ifstream in(path_);
        return nlohmann::json::parse(in)["values"];
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(PlayerStateTest, FreshInstallDefaults) {
    const Player* p = Player::getPlayer();
    // −1 stands for not known yet and differs from a real balance of 0.
    EXPECT_EQ(p->diamonds, -1);
    EXPECT_EQ(p->coins, -1);
    EXPECT_EQ(p->level, -1);
    EXPECT_EQ(p->wheel, -1);
    const Store* s = Store::getStore();
    EXPECT_FALSE(s->mute);
    EXPECT_EQ(s->currentWeaponIndex, 0);
    EXPECT_EQ(s->rate, 0);
    EXPECT_EQ(s->nickname, "");
    EXPECT_EQ(s->currentArea, "");
    EXPECT_EQ(s->lastTripleWeaponTime, -1.0);
    EXPECT_EQ(s->lastShowPromoTime, 0.0);
    // The default of −1.0 counts as a day long past.
    EXPECT_TRUE(isNewDayToTimestamp(s->lastTripleWeaponTime)) << "the first triple weapon is free";
    // Run-time caches start as a new launch expects them.
    EXPECT_TRUE(s->checkedIn) << "no check-in prompt before the status arrives";
    EXPECT_EQ(s->checkInDays, 0);
    EXPECT_TRUE(s->checkInBonus.empty());
    EXPECT_FALSE(s->updateAvailable);
    EXPECT_EQ(s->wheelSpinLimit, 0);
    EXPECT_EQ(s->wheelSpinCount, 0);
    EXPECT_TRUE(s->fruitLayouts.empty());
    EXPECT_TRUE(s->weapons.empty());
    EXPECT_EQ(s->promoAdImage, "");
    const User* u = User::getUser();
    EXPECT_EQ(u->from, -1);
    EXPECT_EQ(u->expirationTime, -1);
    // An expiration time of −1 means that none was given, and it doesn't count as expired.
    EXPECT_FALSE(u->isExpired());
    EXPECT_EQ(u->uid, "");
    EXPECT_EQ(u->publicKey, "");
    EXPECT_FALSE(u->newcomer);
    EXPECT_FALSE(u->black);
}

// Every persisted field lands under "User." + its key with its type, and survives a restart.
TEST_F(PlayerStateTest, SynchronizeWritesEveryKeyWithItsType) {
    Player* p = Player::getPlayer();
    // The values differ from the defaults checked above, so a field that was never written can't
    // pass by chance after the restart.
    p->diamonds = 10;
    p->coins = 20;
    p->level = 3;
    p->wheel = 4;
    p->synchronize();
    Store* s = Store::getStore();
    s->mute = true;
    s->currentWeaponIndex = 7;
    s->rate = 5;
    s->nickname = "Nick";
    s->currentArea = "US";
    s->lastTripleWeaponTime = 1700000000.5;
    s->lastShowPromoTime = 1700000001.0;
    s->synchronize();
    User* u = User::getUser();
    u->from = 1;
    u->name = "Ann";
    u->avatar = "http://a";
    u->email = "a@b";
    u->phone = "123";
    // This number is beyond a 32-bit int. The field is stored as a double, which holds it exactly.
    u->expirationTime = 4102444800;
    u->publicKey = "KEY";
    u->uid = "u1";
    u->inviterUid = "u0";
    u->newcomer = true;
    u->black = true;
    u->synchronize();

    const auto v = fileValues();
    // Each stored value is an object whose member name gives its type, so a key written with the
    // wrong setter fails even if its number looks right.
    const std::pair<const char*, const char*> typed[] = {
        {"User.diamonds", "int"},
        {"User.coins", "int"},
        {"User.level", "int"},
        {"User.wheel", "int"},
        {"User.mute", "bool"},
        {"User.currentWeaponIndex", "int"},
        {"User.rate", "int"},
        {"User.nickname", "string"},
        {"User.currentArea", "string"},
        {"User.lastTripleWeaponTime", "double"},
        {"User.lastShowPromoTime", "double"},
        {"User.from", "int"},
        {"User.name", "string"},
        {"User.avatar", "string"},
        {"User.email", "string"},
        {"User.phone", "string"},
        {"User.expirationTime", "double"},
        {"User.publicKey", "string"},
        {"User.uid", "string"},
        {"User.inviterUid", "string"},
        {"User.newcomer", "bool"},
        {"User.black", "bool"},
    };
    for (const auto& [key, type] : typed) {
        ASSERT_TRUE(v.contains(key)) << key;
        EXPECT_TRUE(v[key].contains(type)) << key << " " << v[key].dump();
    }
    // The equal count also catches a key that was written but isn't in the table.
    EXPECT_EQ(v.size(), std::size(typed)) << v.dump();

    // Spoils the values in memory, so the ones seen after the restart can only come from the file.
    p->diamonds = 0;
    s->nickname.clear();
    u->uid.clear();
    restart();
    EXPECT_EQ(p->diamonds, 10);
    EXPECT_EQ(p->wheel, 4);
    EXPECT_TRUE(s->mute);
    EXPECT_EQ(s->nickname, "Nick");
    EXPECT_EQ(s->lastTripleWeaponTime, 1700000000.5);
    EXPECT_EQ(u->from, 1);
    EXPECT_EQ(u->uid, "u1");
    EXPECT_EQ(u->expirationTime, 4102444800);
    EXPECT_TRUE(u->black);
}

TEST_F(PlayerStateTest, UnsynchronizedChangeIsLostOnRestart) {
    Player::getPlayer()->coins = 5;
    Player::getPlayer()->synchronize();
    Player::getPlayer()->coins = 99;
    restart();
    EXPECT_EQ(Player::getPlayer()->coins, 5);
}

// The sign-in token stays in memory: never written, and erased from a file that holds one.
// The home screen and the invitation scene ask the same rule: characters, not bytes.
TEST_F(PlayerStateTest, HasInviterCountsCharactersNotBytes) {
    // An inviter needs at least two characters. A byte count would wrongly accept a single
    // accented letter (2 bytes) or a single Japanese one (3 bytes). The literal before \"B\" is
    // split because B is a hex digit and would otherwise be read as part of the escape.
    const std::pair<const char*, bool> cases[] = {{"", false},
                                                  {"A", false},
                                                  {"\xC3\xA9", false} /* one character in two bytes */,
                                                  {"\xE6\x97\xA5", false},
                                                  {"AB", true},
                                                  {"\xC3\xA9"
                                                   "B",
                                                   true},
                                                  {"ABCD234", true}};
    User* user = User::getUser();
    for (const auto& [inviter, has] : cases) {
        user->inviterUid = inviter;
        EXPECT_EQ(user->hasInviter(), has) << inviter;
    }
    // The user object is shared with the tests that follow, so the inviter is cleared again.
    user->inviterUid.clear();
}

TEST_F(PlayerStateTest, SignInTokenIsNeverStored) {
    User* u = User::getUser();
    u->idToken = "secret-token";
    u->synchronize();
    EXPECT_FALSE(fileValues().contains("User.idToken"));
    std::ifstream in(path_);
    // Searching the raw text finds the token under whatever key it might have been written.
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.find("secret-token"), std::string::npos);

    // Plants a token straight in the file, as if an earlier launch had stored it. Loading must
    // remove it and also flush, because the check below reads the file.
    engine::SettingsStore::shared().setString("User.idToken", "old-token");
    ASSERT_TRUE(engine::SettingsStore::shared().flush());
    restart();
    EXPECT_FALSE(fileValues().contains("User.idToken"));
    EXPECT_EQ(u->idToken, "secret-token") << "loading leaves the in-memory token alone";
}

TEST(UserExpiryTest, UnsignedComparison) {
    struct Case {
        int64_t expiration;
        uint64_t now;
        bool expired;
    };
    // The cases fit one rule, now > expiration − 300 in unsigned arithmetic. With 2000 the limit
    // is 1700: 1700 itself still passes and 1701 is expired. −1 becomes the largest 64-bit number
    // and so lies out of reach, and 100 − 300 wraps round to a huge limit, which is why 100
    // doesn't count as expired.
    const Case cases[] = {
        {1000, 1700000000, true}, {-1, 1700000000, false}, {-1, UINT64_MAX - 301, false},
        {2000, 1700, false},      {2000, 1701, true},      {100, 1700000000, false},
    };
    User* u = User::getUser();
    // No fixture reloads the user here, so the old value is kept and put back at the end.
    const int64_t saved = u->expirationTime;
    for (const auto& c : cases) {
        u->expirationTime = c.expiration;
        EXPECT_EQ(u->isExpired(c.now), c.expired) << c.expiration << " at " << c.now;
    }
    u->expirationTime = 1000;
    EXPECT_TRUE(u->isExpired()) << "at the present time";
    u->expirationTime = saved;
}

// A zone with daylight saving: the day it ends has 25 hours, so 86400 s can stay on one weekday.
class DayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied at once, because the pointer from getenv may no longer be valid after setenv.
        savedTz_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        ::setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
        ::tzset();
    }
    // A variable that was not set is removed again and not left as an empty one, which could mean
    // a different zone.
    void TearDown() override {
        if (hadTz_) {
            ::setenv("TZ", savedTz_.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(DayTest, NewDayAndToday) {
    const double sunday0030 = 1604205000; // 2020-11-01 00:30 EDT; 23:30 EST is 86400 s later
    const double monday0100 = 1604296800; // 2020-11-02 01:00 EST
    struct Case {
        double t, now;
        bool newDay, today;
    };
    // A new day begins when the weekday differs or more than 86400 s have passed. The weekday
    // alone would miss the same weekday a week ago; the seconds alone would miss two hours across
    // midnight, from Sunday 23:00 to Monday 01:00. In each row the two answers are opposites.
    const Case cases[] = {
        {sunday0030, sunday0030 + 86400, false, true},     // same weekday, exactly a day
        {sunday0030, sunday0030 + 86401, true, false},     // a second more
        {monday0100 - 7200, monday0100, true, false},      // two hours, past midnight
        {monday0100 - 600, monday0100, false, true},       // ten minutes, same day
        {monday0100 - 7 * 86400, monday0100, true, false}, // same weekday a week ago
        {-1.0, monday0100, true, false},                   // never
        {monday0100 + 3600, monday0100, false, true},      // an hour ahead, same weekday
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isNewDayToTimestamp(c.t, c.now), c.newDay) << c.t << " " << c.now;
        EXPECT_EQ(isTodayToTimestamp(c.t, c.now), c.today) << c.t << " " << c.now;
    }
    const double now = static_cast<double>(std::time(nullptr));
    // Without a second argument both functions compare with the present time.
    EXPECT_FALSE(isNewDayToTimestamp(now));
    EXPECT_TRUE(isTodayToTimestamp(now));
}

} // namespace
