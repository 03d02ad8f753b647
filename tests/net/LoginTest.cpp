/*
 * Checks what a login sends, what it takes from the answer, and what it leaves alone. Each test
 * sets up the shared User and Player, scripts the peer's answer for the expected path, and runs
 * the login through a helper that waits for the callback. User::from selects the path, so it has
 * to agree with the path being scripted. The tests then look at the recorded request, the log
 * lines, the fields in memory and, after reopening the settings file, the values on disk.
 */
#include "ServerFixture.h"

using nlohmann::json;

namespace {

class LoginTest : public ServerFixture {
  protected:
    // Returns the callback's success flag and message after checking that it ran exactly once.
    // Fields set on the shared User before the call decide what is sent.
    std::pair<bool, std::string> login() {
        int calls = 0;
        std::pair<bool, std::string> out;
        Server::getServer()->loginWith(User::getUser(), [&](bool ok, std::string message) {
            ++calls;
            out = {ok, std::move(message)};
        });
        EXPECT_TRUE(testpeer::pumpUntil([&] { return calls > 0; }));
        EXPECT_EQ(calls, 1);
        return out;
    }
};

// The path follows from alone: 1 is Google, 2 is Facebook, and the other values tried use plain
// /login. The guest proof goes with 0 but not with -1 or 7, although they share the path. A token
// is sent whenever there is one, so {0, "tok0"} carries both token and proof.
TEST_F(LoginTest, PathAndBodyByHowThePlayerSignedIn) {
    struct Case {
        int32_t from;
        const char* token;
        const char* path;
        bool cipher;
    };
    const Case cases[] = {
        {1, "tokG", "/login/google", false}, {2, "tokF", "/login/facebook", false}, {0, "", "/login", true},
        {-1, "", "/login", false},           {0, "tok0", "/login", true},           {7, "", "/login", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + c.token);
        peer_->clear();
        logs_.clear();
        User* user = User::getUser();
        user->from = c.from;
        user->idToken = c.token;
        // Emptied for each case, because the envelope is expected below to have no uid.
        user->uid = "";
        peer_->answerEverything(R"({"errno":0,"data":{}})");
        EXPECT_EQ(login(), (std::pair<bool, std::string>{true, ""}));
        const auto r = peer_->received().at(0);
        EXPECT_EQ(r.path, c.path);
        EXPECT_EQ(r.contentType, "application/json; charset=utf-8");
        const json env = json::parse(r.body);
        // The JSON library keeps object keys sorted and dumps without spaces, so parsing and
        // dumping gives back the same bytes only if the body already had that form.
        EXPECT_EQ(env.dump(), r.body) << "compact, keys ascending";
        EXPECT_FALSE(env.contains("cipher")) << "the login envelope is plain";
        EXPECT_FALSE(env.contains("key"));
        EXPECT_FALSE(env.contains("uid"));
        const json& data = env.at("data");
        std::vector<std::string> keys;
        for (const auto& item : data.items()) {
            keys.push_back(item.key());
        }
        std::vector<std::string> expected;
        if (*c.token) {
            expected.push_back("accesstoken");
        }
        if (c.cipher) {
            expected.push_back("cipher");
        }
        // The list must stay alphabetical, as the parsed keys come out sorted. For {0, "tok0"} it
        // is accesstoken, cipher, countrycode, imsi, root, vpn.
        expected.insert(expected.end(), {"countrycode", "imsi", "root", "vpn"});
        EXPECT_EQ(keys, expected);
        EXPECT_TRUE(data["root"].is_boolean());
        EXPECT_TRUE(data["vpn"].is_boolean());
        EXPECT_TRUE(data["imsi"].is_string());
        EXPECT_TRUE(data["countrycode"].is_string());
        if (*c.token) {
            EXPECT_EQ(data["accesstoken"], c.token);
        }
        if (c.cipher) {
            // The configuration carries the public half of the test key pair, so the pair's
            // private half can open the proof once its base64 is undone.
            const auto proof = key().decrypt(testpeer::unbase64(data["cipher"]));
            EXPECT_EQ(proof, "slicespin-guest:dev-7f3a91") << "the guest proof under the built-in key";
        }
        // The log shows neither the sign-in token nor the guest proof.
        bool sawRequest = false;
        // The search for secrets covers the request lines found by this prefix. sawRequest makes
        // the test fail if none matches, where the loop would otherwise pass without checking
        // anything.
        for (const auto& line : logs_) {
            if (line.rfind("request json: \n", 0) == 0) {
                sawRequest = true;
                if (*c.token) {
                    EXPECT_EQ(line.find(c.token), std::string::npos) << line;
                }
                if (c.cipher) {
                    EXPECT_EQ(line.find(data["cipher"].get<std::string>()), std::string::npos) << line;
                }
                EXPECT_NE(line.find("\"countrycode\""), std::string::npos) << "the rest is shown";
            }
        }
        EXPECT_TRUE(sawRequest);
    }
}

TEST_F(LoginTest, AnswerUpdatesUserAndPlayer) {
    User* user = User::getUser();
    Player* player = Player::getPlayer();
    user->from = 1;
    user->publicKey = "OLD";
    // The answer has no separate invitation code; the player's own uid is expected to serve as
    // one. "black" is 2 here to show that a value other than 1 also sets the flag.
    peer_->answer("/login/google", R"({"errno":0,"data":{"uid":"u9","inviter":"u1","firstLogin":1,"black":2,
        "pubKey":"PK","coin":10,"diamond":20,"level":3}})");
    EXPECT_TRUE(login().first);
    EXPECT_EQ(user->uid, "u9");
    EXPECT_EQ(user->invitationCode, "u9");
    EXPECT_EQ(user->inviterUid, "u1");
    EXPECT_TRUE(user->newcomer);
    EXPECT_TRUE(user->black);
    EXPECT_EQ(user->publicKey, "PK");
    EXPECT_EQ(player->coins, 10);
    EXPECT_EQ(player->diamonds, 20);
    EXPECT_EQ(player->level, 3);
    // Saved: a restart reads the same.
    engine::SettingsStore::shared().open((dir_ / "settings.json").string());
    user->load();
    player->load();
    EXPECT_EQ(user->uid, "u9");
    EXPECT_EQ(user->publicKey, "PK");
    EXPECT_EQ(player->diamonds, 20);

    // A later answer without "pubKey" keeps the key; "firstLogin" 0 clears the newcomer flag.
    peer_->answer("/login/google", R"({"errno":0,"data":{"firstLogin":0,"black":0}})");
    EXPECT_TRUE(login().first);
    EXPECT_EQ(user->publicKey, "PK");
    EXPECT_FALSE(user->newcomer);
    EXPECT_FALSE(user->black);
    EXPECT_EQ(user->uid, "u9");
    EXPECT_EQ(player->coins, 10);
}

TEST_F(LoginTest, FailureLeavesEverythingAndReportsTheAnswer) {
    User* user = User::getUser();
    Player* player = Player::getPlayer();
    user->from = 2;
    user->uid = "keep";
    player->coins = 5;
    peer_->answer("/login/facebook", R"({"errno":7,"desc":"banned","data":{"uid":"other","coin":1}})");
    // On failure the message is the whole answer dumped again, which is why its keys are now in
    // alphabetical order and differ from the order sent.
    EXPECT_EQ(login(), (std::pair<bool, std::string>{
                           false, R"({"data":{"coin":1,"uid":"other"},"desc":"banned","errno":7})"}));
    EXPECT_EQ(user->uid, "keep");
    EXPECT_EQ(player->coins, 5);

    peer_->answer("/login/facebook", R"({"errno":0,"data":{"uid":5,"coin":"ten","level":"9"}})");
    EXPECT_TRUE(login().first) << "wrong types are skipped, not fatal";
    EXPECT_EQ(user->uid, "keep");
    EXPECT_EQ(player->coins, 5);

    // With no answer at all, the message is the dump of a null JSON value.
    pointAt("http://127.0.0.1:1");
    EXPECT_EQ(login(), (std::pair<bool, std::string>{false, "null"}));
}

// What a login keeps and sends back later has limits; an answer beyond them is a failed login that
// keeps nothing of it, on disk either.
TEST_F(LoginTest, AnIdentifierKeyOrLevelBeyondItsLimitsFailsTheLoginAndKeepsNothing) {
    User* user = User::getUser();
    Player* player = Player::getPlayer();
    user->from = 2;
    user->uid = "KEEP7";
    user->inviterUid = "";
    user->publicKey = "PK0";
    player->coins = 5;
    player->level = 4;
    // Saves the starting values, so that the reload at the end has them to find and would reveal
    // anything a rejected answer had written.
    user->synchronize();
    player->synchronize();
    const std::string megabyte(1 << 20, 'A');
    // Apart from the value under test these answers are acceptable, and they carry a coin of 1.
    // Coins staying at 5 therefore shows that the whole answer is checked before any of it is
    // applied. An empty uid is refused, while an empty inviter is accepted further down.
    const std::string answers[] = {
        R"({"uid":")" + megabyte + R"(","coin":1,"level":2})",
        R"({"uid":"","coin":1})",
        R"({"uid":"AB CD","coin":1})",
        R"({"uid":"AB/../CD","coin":1})",
        R"({"uid":"AB\u0000","coin":1})",
        R"({"uid":")" + std::string(65, 'A') + R"(","coin":1})",
        R"({"uid":"NEW42","inviter":"X\nY","coin":1})",
        R"({"uid":"NEW42","pubKey":"ab\u0001cd","coin":1})",
        R"({"uid":"NEW42","pubKey":")" + std::string(8193, 'k') + R"(","coin":1})",
        R"({"uid":"NEW42","coin":1,"level":0})",
        R"({"uid":"NEW42","coin":1,"level":-1})",
        R"({"uid":"NEW42","coin":1,"level":2147483647})",
        R"({"uid":"NEW42","coin":1,"level":429496730})",
        R"({"uid":"NEW42","coin":1,"level":99999999999})",
    };
    for (const std::string& data : answers) {
        peer_->answer("/login/facebook", R"({"errno":0,"data":)" + data + "}");
        // Cut to 80 characters, as the first answer is over a megabyte long.
        EXPECT_FALSE(login().first) << data.substr(0, 80);
        EXPECT_EQ(user->uid, "KEEP7");
        EXPECT_EQ(user->inviterUid, "");
        EXPECT_EQ(user->publicKey, "PK0");
        EXPECT_EQ(player->coins, 5);
        EXPECT_EQ(player->level, 4);
    }
    engine::SettingsStore::shared().open((dir_ / "settings.json").string());
    user->load();
    player->load();
    EXPECT_EQ(user->uid, "KEEP7");
    EXPECT_EQ(player->level, 4);

    // At the limits: accepted.
    const std::string longest(64, 'Z');
    peer_->answer("/login/facebook", R"({"errno":0,"data":{"uid":")" + longest +
                                         R"(","inviter":"","pubKey":"MIIB+/=\nAQAB","level":429496729}})");
    EXPECT_TRUE(login().first);
    EXPECT_EQ(user->uid, longest);
    EXPECT_EQ(user->publicKey, "MIIB+/=\nAQAB");
    EXPECT_EQ(player->level, 429496729);
}

} // namespace
