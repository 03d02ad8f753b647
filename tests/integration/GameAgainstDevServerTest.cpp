// The game's own server client (Server, with its real envelopes, HTTP client and main-thread
// completions) against the development server on free loopback ports: what a play session does,
// from sign-in to the gift shop, checked on both sides.
#include "ClientConfig.h"
#include "Database.h"
#include "DevClient.h"
#include "DevServer.h"
#include "MainLoopPump.h"
#include "engine/base/MainQueue.h"
#include "engine/base/Ref.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "model/Player.h"
#include "model/Store.h"
#include "model/User.h"
#include "net/ClientConfig.h"
#include "net/Server.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

using nlohmann::json;

namespace {

// Waits for completions; false when 15 seconds passed first.
bool pumpUntil(const std::function<bool()>& done) {
    // Completions arrive on the main thread, which is this one, so the test has to keep pumping
    // the main loop itself. Blocking here would leave the completion undelivered.
    return testing_support::pumpUntil(done, std::chrono::seconds(15));
}

// Calls an operation whose completion sets the captured result, and waits for it.
template <class Result, class Start> Result await(Start start) {
    // Empty means that no answer has come yet. A plain Result could not tell that apart from an
    // answer of false.
    std::optional<Result> result;
    // The completion writes into this frame through a reference, which works because the wait
    // below stays in the function until the result is set.
    start([&result](Result r) { result = std::move(r); });
    EXPECT_TRUE(pumpUntil([&] { return result.has_value(); })) << "no completion";
    // After a timeout the caller gets a default Result, such as {false, ""}, so its own check of
    // ok fails too. Result must therefore be default constructible.
    return result.value_or(Result{});
}

// Runs a fresh development server and a freshly loaded game for each test. The game's side lives
// in process-wide singletons, so SetUp has to bring them back to a known guest state before a test
// signs in.
class GameAgainstDevServer : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id separates test processes that run side by side, and the counter separates
        // the tests within one process, as in integration-4242-1 and integration-4242-2.
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("integration-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // A process id can come round again, so a directory left by an interrupted run is emptied
        // first.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);

        devserver::Options o;
        // Port 0 lets the system pick a free port. The port really in use is read back through
        // apiPort() after the start.
        o.apiPort = 0;
        o.promoPort = 0;
        o.dataDir = (dir_ / "server").string();
        o.clientDefaultsPath = std::string(SLICE_SOURCE_DIR) + "/resources/res/client_config.json";
        o.clientConfigPath = (dir_ / "client.json").string();
        o.log = true;
        server_ = std::make_unique<devserver::DevServer>(o, log_);
        std::string error;
        // The server has to be up before the game loads client.json below, because that is the
        // server's file and tells the game where to connect.
        ASSERT_TRUE(server_->start(error)) << error;

        // The game as `--config client.json` starts it: committed defaults, then the server's file.
        engine::FileUtils::shared().setWritablePath((dir_ / "game").string());
        engine::FileUtils::shared().setSearchPaths({std::string(SLICE_SOURCE_DIR) + "/resources/res"});
        // The settings go into this test's own directory, and the store is opened before the
        // models load, so that nothing saved by another test is picked up.
        engine::SettingsStore::shared().open((dir_ / "game" / "settings.json").string());
        ASSERT_TRUE(::ClientConfig::shared().load((dir_ / "client.json").string(), &error)) << error;
        Player::getPlayer()->load();
        Store::getStore()->load();
        User::getUser()->load();
        User* user = User::getUser();
        user->from = 0; // a guest: the proof travels encrypted with the built-in key
        // The singletons outlive a test. Without clearing these fields the identity of the
        // previous test's account would still be there, although that account belongs to a server
        // that is gone.
        user->idToken.clear();
        user->uid.clear();
        user->publicKey.clear();
        Server::getServer()->setTransportForTesting(nullptr);
    }

    void TearDown() override {
        // The server goes first, since its data directory lies inside the directory removed next.
        server_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Signs the game in and runs the five requests of the configuration step into Store.
    void signInAndConfigure() {
        auto [ok, message] = await<std::pair<bool, std::string>>([](auto done) {
            // The completion captures done by value: this lambda has returned by the time the
            // answer arrives, and its parameter is gone with it.
            Server::getServer()->loginWith(User::getUser(), [done](bool ok, std::string m) {
                done({ok, std::move(m)});
            });
        });
        // A fatal assertion leaves only this helper, not the test that called it. When a sign-in
        // fails, this message comes first and the failures after it are its consequences.
        ASSERT_TRUE(ok) << message;
        auto weapons = await<std::pair<bool, std::vector<Weapon>>>([](auto done) {
            Server::getServer()->weaponList([done](bool ok, std::vector<Weapon> w) {
                done({ok, std::move(w)});
            });
        });
        ASSERT_TRUE(weapons.first);
        // The list reaches the caller through the completion, so it is stored here by hand. The
        // weapon test later looks up an unlocked weapon by its index in this vector.
        Store::getStore()->weapons = weapons.second;
    }

    // Reads one number from the server's database, with the signed-in uid bound to the statement's
    // single placeholder. A missing row gives -1, so an absent account is not mistaken for a
    // balance of 0.
    int64_t scalar(const std::string& sql) {
        return server_->withDatabase([&](devserver::Database& db) {
            auto r = db.row(sql, {User::getUser()->uid});
            return r ? r->integer(0) : int64_t{-1};
        });
    }
    // Changes the server's data behind the game's back, for example to give the account a balance.
    // The statement needs exactly one placeholder, for the uid. The game's Player is not updated
    // by it.
    void run(const std::string& sql) {
        server_->withDatabase([&](devserver::Database& db) { db.run(sql, {User::getUser()->uid}); });
    }
    // The game's User is a singleton and can stand for one account at a time, so a second player
    // signs in through the DevClient. The udid given here sets that player's device apart.
    std::unique_ptr<devserver::DevClient> otherPlayer(const std::string& udid) {
        auto c =
            std::make_unique<devserver::DevClient>("127.0.0.1", server_->apiPort(), server_->publicKeyBody(),
                                                   server_->clientConfig().aesFiller(), udid);
        EXPECT_TRUE(c->guestLogin(server_->clientConfig().guestProof()).ok());
        return c;
    }

    std::filesystem::path dir_;
    // The server writes to this stream through a reference, so it is declared before server_ and
    // destroyed after it.
    std::ostringstream log_;
    std::unique_ptr<devserver::DevServer> server_;
};

TEST_F(GameAgainstDevServer, SignInAndTheFiveConfigurationRequests) {
    signInAndConfigure();
    User* user = User::getUser();
    EXPECT_EQ(user->uid.size(), 7u);
    // The invitation code is the uid itself. The invitation test relies on this when it enters the
    // other player's uid as the code.
    EXPECT_EQ(user->invitationCode, user->uid);
    // SetUp cleared the key, so a match shows that the sign-in filled it in.
    EXPECT_EQ(user->publicKey, server_->publicKeyBody());
    EXPECT_TRUE(user->newcomer);
    EXPECT_EQ(Player::getPlayer()->level, 1);
    EXPECT_EQ(Player::getPlayer()->coins, 0);

    auto config = await<std::pair<bool, json>>([](auto done) {
        Server::getServer()->fetchGlobalConfig([done](bool ok, json c) { done({ok, std::move(c)}); });
    });
    ASSERT_TRUE(config.first);
    EXPECT_EQ(config.second["k7"], 5);
    EXPECT_EQ(config.second["k8"]["v"], false);

    auto wheels = await<std::pair<bool, std::vector<Wheel>>>([](auto done) {
        Server::getServer()->wheelList([done](bool ok, std::vector<Wheel> w) { done({ok, std::move(w)}); });
    });
    EXPECT_TRUE(wheels.first);
    EXPECT_EQ(wheels.second.size(), 6u);
    EXPECT_EQ(Store::getStore()->wheelSpinCount, 0);

    ASSERT_EQ(Store::getStore()->weapons.size(), 32u);
    // A new account already owns the first weapon, which is why the unlock test expects an index
    // of at least 1.
    EXPECT_TRUE(Store::getStore()->weapons[0].unlock);
    EXPECT_EQ(Store::getStore()->weapons[16].price, 100);

    auto areas = await<std::pair<bool, std::vector<Area>>>([](auto done) {
        Server::getServer()->areaList([done](bool ok, std::vector<Area> a) { done({ok, std::move(a)}); });
    });
    EXPECT_TRUE(areas.first);
    EXPECT_FALSE(areas.second.empty());

    // Each flag and the day count start at a value the checks below reject, so a completion that
    // failed to pass them on would be noticed.
    bool checkOk = false, checkedIn = true;
    int32_t days = -1;
    std::vector<int32_t> bonus;
    bool done = false;
    // This completion has four arguments, more than the pairs used with await, so it writes to
    // locals and raises done as its last step.
    Server::getServer()->checkInStatus([&](bool ok, bool c, int32_t d, std::vector<int32_t> b) {
        checkOk = ok, checkedIn = c, days = d, bonus = std::move(b), done = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_TRUE(checkOk);
    EXPECT_FALSE(checkedIn);
    // No day has been claimed yet. The first check-in, in a later test, moves this count from 0 to
    // 1.
    EXPECT_EQ(days, 0);
    EXPECT_EQ(bonus.size(), 7u);
    // Every request of the session reached the server as this player.
    EXPECT_NE(log_.str().find("POST /check-in/status uid=" + User::getUser()->uid + " -> ok"),
              std::string::npos)
        << log_.str();
}

TEST_F(GameAgainstDevServer, ClearedRoundLevelsUpAndItsRewardIsCollectedOnce) {
    signInAndConfigure();
    auto token = await<std::pair<bool, std::string>>([](auto done) {
        Server::getServer()->roundStart(1, [done](bool ok, std::string t) { done({ok, std::move(t)}); });
    });
    ASSERT_TRUE(token.first);
    ASSERT_FALSE(token.second.empty());

    using End = std::tuple<bool, int32_t, int32_t, bool>;
    // Settles round 1 with the same token on each call, so calling it twice imitates a client that
    // sends its settlement again.
    auto settle = [&] {
        return await<End>([&](auto done) {
            Server::getServer()->roundEnd(1, token.second, 21, true,
                                          [done](bool ok, const Credit& c, int32_t d, bool up) {
                                              done(End{ok, static_cast<int32_t>(c.amount), d, up});
                                          });
        });
    };
    auto [ok, coins, diamonds, levelUp] = settle();
    EXPECT_TRUE(ok);
    EXPECT_EQ(coins, 21);
    EXPECT_EQ(diamonds, 10);
    EXPECT_TRUE(levelUp);
    // The level was 1 after sign-in. The game raises its own copy while handling the answer, which
    // matters for the second settlement below.
    EXPECT_EQ(Player::getPlayer()->level, 2);
    const auto levelReward = diamonds; // a structured binding is not captured by clang 14

    // The reward screen collects with the advertisement multiplier of the new level.
    auto collected = await<bool>([&](auto done) {
        // With a reward of 10 this asks for 10 * 6 = 60 diamonds.
        Server::getServer()->addDiamond("Level Up 6x", levelReward * 6,
                                        [done](bool ok, const CreditAnswer&) { done(ok); });
    });
    EXPECT_TRUE(collected);
    // Collected again, as after an answer lost on the way: answered ok, paid once (the balance below).
    auto again = await<bool>([&](auto done) {
        // Reason and amount are the same as before, so the server has to recognise the repeat.
        // Paying it again would leave 120 diamonds.
        Server::getServer()->addDiamond("Level Up 6x", levelReward * 6,
                                        [done](bool ok, const CreditAnswer&) { done(ok); });
    });
    EXPECT_TRUE(again);

    // A re-sent settlement: the same answer, credited once.
    auto [ok2, coins2, diamonds2, levelUp2] = settle();
    EXPECT_TRUE(ok2);
    EXPECT_EQ(coins2, 21);
    EXPECT_EQ(diamonds2, 10);
    EXPECT_FALSE(levelUp2); // the level already is 2 on this side
    // Two settlements of 21 coins leave 21, not 42.
    EXPECT_EQ(scalar("SELECT coin FROM accounts WHERE uid = ?"), 21);
    // The 60 is the collected reward alone. The 10 diamonds named by roundEnd are an offer for the
    // reward screen; had they been credited as well, the balance would be 70.
    EXPECT_EQ(scalar("SELECT diamond FROM accounts WHERE uid = ?"), 60);
    EXPECT_EQ(scalar("SELECT level FROM accounts WHERE uid = ?"), 2);

    // A lost round's advertisement bonus.
    auto lost = await<std::pair<bool, std::string>>([](auto done) {
        Server::getServer()->roundStart(2, [done](bool ok, std::string t) { done({ok, std::move(t)}); });
    });
    // The answer itself is not examined. The round is settled as lost, with 0 coins, before the
    // bonus is asked for with the same token.
    await<End>([&](auto done) {
        Server::getServer()->roundEnd(2, lost.second, 0, false,
                                      [done](bool ok, const Credit& c, int32_t d, bool up) {
                                          done(End{ok, static_cast<int32_t>(c.amount), d, up});
                                      });
    });
    auto bonus = await<std::pair<bool, int32_t>>([&](auto done) {
        Server::getServer()->gameoverAd(lost.second, [done](bool ok, int32_t c) { done({ok, c}); });
    });
    EXPECT_TRUE(bonus.first);
    EXPECT_EQ(bonus.second, 200);
}

TEST_F(GameAgainstDevServer, WeaponUnlockSpinAndTripledCheckIn) {
    signInAndConfigure();
    // The balance is written straight into the database, so the game still believes it has 0 coins
    // until an answer tells it otherwise.
    run("UPDATE accounts SET coin = 600 WHERE uid = ?");
    auto weapon = await<std::pair<bool, int32_t>>([](auto done) {
        Server::getServer()->getWeapon(false, 1, [done](bool ok, int32_t n) { done({ok, n}); });
    });
    ASSERT_TRUE(weapon.first);
    // Which weapon comes out is not fixed, so the test accepts the range 1 to 15. Index 0 is left
    // out because it is unlocked from the start.
    EXPECT_GE(weapon.second, 1);
    EXPECT_LT(weapon.second, 16);
    EXPECT_TRUE(Store::getStore()->weapons[static_cast<std::size_t>(weapon.second)].unlock);
    // The unlock costs 500, and 600 - 500 = 100. The game held 0 coins before the call, so it can
    // know this figure only from the server's answer.
    EXPECT_EQ(Player::getPlayer()->coins, 100);

    auto spin = await<std::pair<bool, Wheel>>([](auto done) {
        Server::getServer()->luckyWheel([done](bool ok, Wheel w) { done({ok, w}); });
    });
    ASSERT_TRUE(spin.first);
    EXPECT_GT(spin.second.value, 0);
    // The prize varies from run to run, so the expected balance is worked out from it. A prize of
    // type 1 adds no diamonds; any other type adds its value.
    const int64_t wheelDiamonds = spin.second.type == 1 ? 0 : spin.second.value;

    auto checkIn = await<std::pair<bool, int32_t>>([](auto done) {
        Server::getServer()->checkIn([done](bool ok, int32_t d) { done({ok, d}); });
    });
    ASSERT_TRUE(checkIn.first);
    EXPECT_EQ(checkIn.second, 10);
    EXPECT_TRUE(Store::getStore()->checkedIn);
    EXPECT_EQ(Store::getStore()->checkInDays, 1);
    auto tripled = await<bool>([&](auto done) {
        // The first day's bonus is 10, so 10 * 3 = 30 is requested in one credit.
        Server::getServer()->addDiamond("Check In 3x", checkIn.second * 3,
                                        [done](bool ok, const CreditAnswer&) { done(ok); });
    });
    EXPECT_TRUE(tripled);
    // The plain check-in leaves the balance alone and the tripled credit pays in full. A wheel
    // prize of 5 diamonds would give 35 here, not 45.
    EXPECT_EQ(scalar("SELECT diamond FROM accounts WHERE uid = ?"), wheelDiamonds + 30);
}

TEST_F(GameAgainstDevServer, InvitationCodeMessagesAndOfferwallCredit) {
    signInAndConfigure();
    // The friend has to be registered first, since the code entered below is that account's uid.
    auto friendPlayer = otherPlayer("friend-phone");
    auto code = await<std::pair<bool, std::string>>([&](auto done) {
        Server::getServer()->invitationCodeCheck(friendPlayer->uid, [done](bool ok, std::string m) {
            done({ok, std::move(m)});
        });
    });
    EXPECT_TRUE(code.first) << code.second;
    EXPECT_EQ(Player::getPlayer()->diamonds, 50);
    auto own = await<std::pair<bool, std::string>>([&](auto done) {
        Server::getServer()->invitationCodeCheck(User::getUser()->uid, [done](bool ok, std::string m) {
            done({ok, std::move(m)});
        });
    });
    // A player's own uid is a valid code for others but is refused for the player, and the refusal
    // has to carry a text that can be shown.
    EXPECT_FALSE(own.first);
    EXPECT_FALSE(own.second.empty()); // the server's reason, for the toast

    auto messages = await<std::pair<bool, std::vector<Message>>>([](auto done) {
        Server::getServer()->fetchUnreadMessageList([done](bool ok, std::vector<Message> m) {
            done({ok, std::move(m)});
        });
    });
    ASSERT_TRUE(messages.first);
    ASSERT_EQ(messages.second.size(), 1u);
    EXPECT_EQ(messages.second[0].title, "CONGRATULATIONS");
    auto read = await<bool>([&](auto done) {
        // Marking the message as read also collects its gift: the diamonds go from 50 to 100.
        Server::getServer()->readMessages({messages.second[0].id}, [done](bool ok) { done(ok); });
    });
    EXPECT_TRUE(read);
    EXPECT_EQ(Player::getPlayer()->diamonds, 100);

    // The credited account is the uid in the body, not the sender. The friend's client merely
    // carries the request.
    EXPECT_TRUE(
        friendPlayer
            ->postText("/admin/offerwall", json{{"uid", User::getUser()->uid}, {"diamond", 25}}.dump())
            .ok());
    auto info = await<std::pair<bool, bool>>([](auto done) {
        Server::getServer()->integralInfo([done](bool ok, bool has) { done({ok, has}); });
    });
    // The credit waits on the server until it is fetched: integralInfo reports that there is one,
    // and integralReward then collects it.
    EXPECT_TRUE(info.first && info.second);
    auto reward = await<std::pair<bool, int32_t>>([](auto done) {
        Server::getServer()->integralReward([done](bool ok, int32_t d) { done({ok, d}); });
    });
    EXPECT_TRUE(reward.first);
    EXPECT_EQ(reward.second, 25);
    // The sum of the three gains on the server's side: 50 for the code, 50 for the message and 25
    // from the offerwall.
    EXPECT_EQ(scalar("SELECT diamond FROM accounts WHERE uid = ?"), 125);

    auto sent = await<bool>([](auto done) {
        Server::getServer()->feedback("More blades, please", [done](bool ok) { done(ok); });
    });
    EXPECT_TRUE(sent);
}

TEST_F(GameAgainstDevServer, OrderTheOrderListTheLeaderboardAndPictures) {
    signInAndConfigure();
    // A new account could not pay for a card, so the order needs a balance put there beforehand.
    run("UPDATE accounts SET diamond = 6000 WHERE uid = ?");
    auto cards = await<std::pair<bool, std::vector<Card>>>([](auto done) {
        Server::getServer()->cardList("United States", [done](bool ok, std::vector<Card> c) {
            done({ok, std::move(c)});
        });
    });
    ASSERT_TRUE(cards.first);
    ASSERT_FALSE(cards.second.empty());
    const Card card = cards.second[0];
    // Stops here when the catalogue's first card costs more than the balance, because the order
    // below would then fail for a reason this test is not about.
    ASSERT_LE(card.diamond, 6000);

    auto order = await<std::pair<bool, std::string>>([&](auto done) {
        Server::getServer()->cardExchange("ann@example.com", card.id, "5551234",
                                          [done](bool ok, std::string d, auto) {
                                              done({ok, std::move(d)});
                                          });
    });
    EXPECT_TRUE(order.first) << order.second;
    // The price is taken once, when the order is placed. A card of 5000 diamonds would leave 1000.
    EXPECT_EQ(scalar("SELECT diamond FROM accounts WHERE uid = ?"), 6000 - card.diamond);

    auto records = await<std::pair<bool, std::vector<Record>>>([](auto done) {
        Server::getServer()->cardRecord(1, 20, [done](bool ok, std::vector<Record> r) {
            done({ok, std::move(r)});
        });
    });
    ASSERT_TRUE(records.first);
    // The database is new for this test, so the one order just placed is the entire list.
    ASSERT_EQ(records.second.size(), 1u);
    EXPECT_EQ(records.second[0].status, 0);
    EXPECT_EQ(records.second[0].name, card.name);

    auto redeems = await<std::pair<bool, std::vector<Redeem>>>([](auto done) {
        Server::getServer()->redeemList(1, 100, [done](bool ok, std::vector<Redeem> r) {
            done({ok, std::move(r)});
        });
    });
    ASSERT_TRUE(redeems.first);
    // The same order also appears in the public list, where it has to carry a name to display.
    ASSERT_EQ(redeems.second.size(), 1u);
    EXPECT_FALSE(redeems.second[0].username.empty());

    auto image = await<std::pair<bool, std::string>>([&](auto done) {
        // The completion delivers the path of a local file, not the picture's bytes, so the file
        // is opened and read below.
        Server::getServer()->downloadImage(card.imgUrl, [done](bool ok, std::string p) {
            done({ok, std::move(p)});
        });
    });
    ASSERT_TRUE(image.first);
    std::ifstream in(image.second, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // These eight bytes are the signature that opens every PNG file. An error page saved under the
    // picture's name would fail here, and a file shorter than eight bytes simply compares unequal.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(GameAgainstDevServer, PromotionConfigAndItsPicture) {
    // There is no sign-in before this request, so the promotion has to be available without an
    // account.
    auto ok = await<bool>([](auto done) { Server::getServer()->promoInfo([done](bool ok) { done(ok); }); });
    EXPECT_TRUE(ok);
    Store* store = Store::getStore();
    EXPECT_EQ(store->promoAppName, "Slice Spin Classic");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the address begins with the promotion server's base URL.
    EXPECT_EQ(store->promoImage.rfind(server_->promoBaseUrl(), 0), 0u) << store->promoImage;
    EXPECT_FALSE(store->promoDownloadUrl.empty());
    auto image = await<std::pair<bool, std::string>>([&](auto done) {
        Server::getServer()->downloadImage(store->promoAdImage, [done](bool ok, std::string p) {
            done({ok, std::move(p)});
        });
    });
    EXPECT_TRUE(image.first);
    EXPECT_TRUE(std::filesystem::exists(image.second));
}

} // namespace
