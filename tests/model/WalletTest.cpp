// The Wallet, the one writer of the balances: what it refuses (results the game cannot hold, negative
// rewards), that it saves each change and raises the currency's event once, and that a payment follows
// the balance an answer carries.
#include "model/Wallet.h"

#include "engine/base/Ref.h"
#include "engine/core/EventDispatcher.h"
#include "engine/storage/SettingsStore.h"
#include "model/Player.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

class WalletTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("model-wallet-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        engine::SettingsStore::shared().open((dir_ / "settings.json").string());
        for (Currency c : {Currency::Coins, Currency::Diamonds}) {
            listeners_.push_back(
                Wallet::channel(c).addCustomListener(Wallet::eventName(c), [this, c](engine::CustomEvent&) {
                    ++events_[c == Currency::Coins ? 0 : 1];
                }));
        }
    }
    void TearDown() override {
        Wallet::channel(Currency::Coins).removeListener(listeners_[0]);
        Wallet::channel(Currency::Diamonds).removeListener(listeners_[1]);
        engine::AutoreleasePool::current().drain(); // the listeners, as a frame would
        fs::remove_all(dir_);
    }
    // Both balances, in memory and saved, with no event counted yet.
    void start(int32_t coins, int32_t diamonds) {
        Player::getPlayer()->coins = coins;
        Player::getPlayer()->diamonds = diamonds;
        Player::getPlayer()->synchronize();
        events_[0] = events_[1] = 0;
    }
    static int saved(const char* key) { return engine::SettingsStore::shared().getInt(key, -9); }

    fs::path dir_;
    std::vector<engine::CustomListener*> listeners_;
    int events_[2] = {0, 0};
};

TEST_F(WalletTest, AChangeWhoseResultTheGameCannotHoldChangesNothing) {
    struct Case {
        int32_t balance;
        int64_t delta;
        bool changed;
        int32_t after;
    };
    const Case cases[] = {
        {100, 25, true, 125},
        {100, -100, true, 0},
        {100, -101, false, 100}, // below nothing
        {0, kIntMax, true, static_cast<int32_t>(kIntMax)},
        {static_cast<int32_t>(kIntMax), 1, false, static_cast<int32_t>(kIntMax)}, // would wrap negative
        {1 << 30, 1 << 30, false, 1 << 30},                                       // 2^31
        {1 << 29, 1 << 29, true, 1 << 30},
        {5, std::numeric_limits<int64_t>::max(), false, 5},
        {5, std::numeric_limits<int64_t>::min(), false, 5},
        {5, 0, false, 5},
    };
    for (const Case& c : cases) {
        start(c.balance, 7);
        EXPECT_EQ(Wallet::add(Currency::Coins, c.delta), c.changed) << c.balance << " + " << c.delta;
        EXPECT_EQ(Player::getPlayer()->coins, c.after) << c.balance << " + " << c.delta;
        EXPECT_EQ(saved("User.coins"), c.after) << c.balance << " + " << c.delta;
        EXPECT_EQ(events_[0], c.changed ? 1 : 0) << "one event per change";
        EXPECT_EQ(events_[1], 0) << "the other currency's channel";
        EXPECT_EQ(Player::getPlayer()->diamonds, 7);
    }
}

TEST_F(WalletTest, APaymentFollowsTheBalanceItsAnswerCarriesAndANegativeOneIsNothing) {
    start(10, 50);
    EXPECT_TRUE(Wallet::credit({Currency::Diamonds, 60, std::nullopt}));
    EXPECT_EQ(Player::getPlayer()->diamonds, 110);
    // "credited" 0 with the balance: nothing grows, the balance stays the server's.
    EXPECT_FALSE(Wallet::credit({Currency::Diamonds, 0, 110}));
    EXPECT_EQ(Player::getPlayer()->diamonds, 110);
    // A balance that drifted: the answer's wins, also downwards (no fly-in: it did not grow).
    EXPECT_FALSE(Wallet::credit({Currency::Diamonds, 60, 90}));
    EXPECT_EQ(Player::getPlayer()->diamonds, 90);
    EXPECT_EQ(saved("User.diamonds"), 90);
    EXPECT_TRUE(Wallet::credit({Currency::Diamonds, 60, 150}));
    EXPECT_EQ(Player::getPlayer()->diamonds, 150);

    EXPECT_FALSE(Wallet::credit({Currency::Coins, -100, std::nullopt}));
    EXPECT_FALSE(Wallet::credit({Currency::Coins, -100, 0}));
    EXPECT_FALSE(Wallet::credit({Currency::Coins, 5, -2147483599})); // a balance the game cannot hold
    EXPECT_FALSE(Wallet::credit({Currency::Coins, 5, kIntMax + 1}));
    EXPECT_EQ(Player::getPlayer()->coins, 10);
    EXPECT_EQ(events_[0], 0);

    // A held event is the caller's to raise (after its fly-in); the balance is saved at once.
    events_[1] = 0;
    EXPECT_TRUE(Wallet::credit({Currency::Diamonds, 5, std::nullopt}, Wallet::Event::Held));
    EXPECT_EQ(saved("User.diamonds"), 155);
    EXPECT_EQ(events_[1], 0);
}

TEST_F(WalletTest, ProductsAndChargesStayWithinWhatTheGameHolds) {
    EXPECT_EQ(Wallet::multiplied(10, 6), 60);
    EXPECT_EQ(Wallet::multiplied(kIntMax, 1), kIntMax);
    EXPECT_EQ(Wallet::multiplied(1 << 29, 6), std::nullopt);
    EXPECT_EQ(Wallet::multiplied(kIntMax, 3), std::nullopt);
    EXPECT_EQ(Wallet::multiplied(-10, 3), std::nullopt);

    start(0, 5000);
    EXPECT_TRUE(Wallet::charge(Currency::Diamonds, 1000, std::nullopt));
    EXPECT_EQ(Player::getPlayer()->diamonds, 4000);
    EXPECT_TRUE(Wallet::charge(Currency::Diamonds, 1000, 2500)); // the answer's balance wins
    EXPECT_EQ(Player::getPlayer()->diamonds, 2500);
    EXPECT_FALSE(Wallet::charge(Currency::Diamonds, -1000, std::nullopt));
    EXPECT_FALSE(Wallet::charge(Currency::Diamonds, 3000, std::nullopt)); // more than the balance
    EXPECT_EQ(Player::getPlayer()->diamonds, 2500);

    // Both balances of one answer: one save, each refused part left as it was.
    EXPECT_TRUE(Wallet::setBalances(-4, 70));
    EXPECT_EQ(Player::getPlayer()->coins, 0);
    EXPECT_EQ(Player::getPlayer()->diamonds, 70);
    EXPECT_FALSE(Wallet::setBalances(std::nullopt, std::nullopt));
}

} // namespace
