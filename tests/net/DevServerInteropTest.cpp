// The client against the project's development server, in-process on free loopback ports: real
// envelopes, real keys, the server's own rules. What the scripted peer checks byte by byte, this checks
// end to end.
#include "DevServer.h"
#include "Options.h"
#include "ServerFixture.h"

#include <sstream>

using nlohmann::json;

namespace {

class DevServerInteropTest : public ServerFixture {
  protected:
    // The base set-up runs first because it creates dir_, which holds the server's data folder,
    // and points the configuration at the scripted peer. Loading the defaults again and merging
    // the development server's addresses and key then replaces that peer.
    void SetUp() override {
        ServerFixture::SetUp();
        devserver::Options o;
        // Port 0 lets the system pick a free port, so the base URLs are known only after start()
        // has succeeded.
        o.apiPort = 0;
        o.promoPort = 0;
        o.dataDir = (dir_ / "devserver").string();
        o.clientDefaultsPath = std::string(SLICE_SOURCE_DIR) + "/resources/res/client_config.json";
        dev_ = std::make_unique<devserver::DevServer>(o, devLog_);
        std::string error;
        ASSERT_TRUE(dev_->start(error)) << error;
        ASSERT_TRUE(ClientConfig::shared().load());
        const json over{{"apiBaseUrl", dev_->apiBaseUrl()},
                        {"promoBaseUrl", dev_->promoBaseUrl()},
                        {"publicKey", dev_->publicKeyBody()}};
        ASSERT_TRUE(ClientConfig::shared().merge(over.dump()));
        // The base set-up stored the test key here. With both fields emptied, the later checks on
        // uid and publicKey show that the sign-in filled them.
        User::getUser()->publicKey = "";
        User::getUser()->uid = "";
    }
    // The server goes first, since the base tear-down deletes dir_ and with it the server's data
    // folder.
    void TearDown() override {
        dev_.reset();
        ServerFixture::TearDown();
    }
    // Runs the request, then pumps until its callback has raised calls. The caller must set calls
    // back to 0 before reusing it, or the wait ends at once on the old count. A failed ASSERT here
    // leaves this helper but not the test that called it.
    template <class F> void wait(F&& started, int& calls) {
        started();
        ASSERT_TRUE(testpeer::pumpUntil([&] { return calls > 0; })) << devLog_.str();
        EXPECT_EQ(calls, 1);
    }

    // Declared before dev_, which is constructed with it, so that it is destroyed after the
    // server.
    std::ostringstream devLog_;
    std::unique_ptr<devserver::DevServer> dev_;
};

TEST_F(DevServerInteropTest, GuestSignsInAndPlaysARound) {
    User* user = User::getUser();
    user->from = 0;
    int calls = 0;
    bool ok = false;
    std::string message;
    wait(
        [&] {
            Server::getServer()->loginWith(user,
                                           [&](bool o, std::string m) { ok = o, message = m, ++calls; });
        },
        calls);
    ASSERT_TRUE(ok) << message << "\n" << devLog_.str();
    EXPECT_FALSE(user->uid.empty());
    EXPECT_EQ(user->invitationCode, user->uid);
    EXPECT_EQ(user->publicKey, dev_->publicKeyBody());
    EXPECT_GE(Player::getPlayer()->coins, 0);
    EXPECT_GE(Player::getPlayer()->level, 1);

    calls = 0;
    std::vector<Weapon> weapons;
    wait(
        [&] {
            Server::getServer()->weaponList(
                [&](bool o, std::vector<Weapon> w) { ok = o, weapons = w, ++calls; });
        },
        calls);
    EXPECT_TRUE(ok) << devLog_.str();
    EXPECT_EQ(weapons.size(), 32u);

    calls = 0;
    json config;
    wait(
        [&] { Server::getServer()->fetchGlobalConfig([&](bool o, json c) { ok = o, config = c, ++calls; }); },
        calls);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(config.contains("k7")) << config.dump();

    // At level 1 the round id is 1 * 10 + 1 = 11. The cast comes before the multiplication, so the
    // product is computed in 64 bits.
    const int64_t roundId = static_cast<int64_t>(Player::getPlayer()->level) * 10 + 1;
    calls = 0;
    std::string token;
    wait(
        [&] {
            Server::getServer()->roundStart(roundId,
                                            [&](bool o, std::string t) { ok = o, token = t, ++calls; });
        },
        calls);
    ASSERT_TRUE(ok) << devLog_.str();
    ASSERT_FALSE(token.empty());

    calls = 0;
    const int32_t coinsBefore = Player::getPlayer()->coins;
    // Starts at -1 so that the check for 0 or more fails if the callback delivered no amount.
    int32_t rewardCoin = -1;
    wait(
        [&] {
            Server::getServer()->roundEnd(roundId, token, 9, true,
                                          [&](bool o, const Credit& c, int32_t, bool) {
                                              ok = o, rewardCoin = static_cast<int32_t>(c.amount), ++calls;
                                          });
        },
        calls);
    EXPECT_TRUE(ok) << devLog_.str();
    EXPECT_GE(rewardCoin, 0);
    EXPECT_EQ(Player::getPlayer()->coins, coinsBefore) << "round rewards are animated in by the screens";

    calls = 0;
    wait([&] { Server::getServer()->promoInfo([&](bool o) { ok = o, ++calls; }); }, calls);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(Store::getStore()->promoAppName.empty()) << devLog_.str();
}

} // namespace
