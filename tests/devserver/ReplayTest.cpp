// Envelopes sent again: within the time window the same envelope gets the first answer and is
// carried out once (a replayed spin, draw or order, the game's own re-send of a lost answer, the same
// envelope arriving twice at once); outside it an envelope is refused.
#include "Envelope.h"
#include "ServerFixture.h"

#include <chrono>
#include <thread>
#include <vector>

namespace devserver {
namespace {

class ReplayTest : public testing::ServerFixture {
  protected:
    // One envelope of p's, made now (plus skew), as the game would send it.
    std::string envelopeOf(const DevClient& p, const nlohmann::json& body,
                           std::chrono::milliseconds skew = {}) {
        EnvelopeParams params;
        params.uid = p.uid;
        params.udid = p.udid;
        params.nowMillis = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch() + skew)
                               .count();
        params.nowSeconds = params.nowMillis / 1000;
        return buildEnvelope(params, body, true, p.publicKey, server->clientConfig().aesFiller());
    }
    int64_t rows(const std::string& table, const std::string& uid) {
        return scalar("SELECT COUNT(*) FROM " + table + " WHERE uid = ?", {uid});
    }
};

TEST_F(ReplayTest, TheSameEnvelopeAgainGetsTheFirstAnswerAndIsCarriedOutOnce) {
    auto p = player("replay-1");
    run("UPDATE accounts SET coin = 0, diamond = 100000 WHERE uid = ?", {p->uid});
    struct Case {
        const char* path;
        nlohmann::json body;
        const char* table; // one row per time it was carried out
    };
    const Case cases[] = {
        {"/lucky-wheel", nlohmann::json::object(), "spins"},
        {"/weapon/random", {{"type", 2}, {"isAd", 0}}, "weapons"},
        {"/reward/exchange", {{"email", "a@b.c"}, {"id", "us-paypal-5"}, {"phone", "1"}}, "orders"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const int64_t before = rows(c.table, p->uid);
        const std::string text = envelopeOf(*p, c.body);
        auto first = p->postText(c.path, text);
        ASSERT_TRUE(first.ok()) << first.answer.dump();
        const auto balanceAfterFirst = balance(p->uid);
        for (int i = 0; i < 2; ++i) {
            auto again = p->postText(c.path, text);
            EXPECT_EQ(again.answer, first.answer);
        }
        EXPECT_EQ(rows(c.table, p->uid), before + 1);
        EXPECT_EQ(balance(p->uid), balanceAfterFirst);
        // The same request made again (a new envelope) is a new request.
        EXPECT_TRUE(p->post(c.path, c.body).ok());
        EXPECT_EQ(rows(c.table, p->uid), before + 2);
    }
    // A replay signs nobody in twice either: the sign-in answers as it did.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM accounts"), 1);
}

TEST_F(ReplayTest, AnEnvelopeArrivingTwiceAtOnceIsCarriedOutOnce) {
    auto p = player("replay-2");
    run("UPDATE accounts SET diamond = 100000 WHERE uid = ?", {p->uid});
    const std::string text = envelopeOf(*p, {{"type", 2}, {"isAd", 0}});
    constexpr int kSenders = 8;
    std::vector<DevClient::Result> answers(kSenders);
    std::vector<std::thread> senders;
    for (int i = 0; i < kSenders; ++i) {
        senders.emplace_back([&, i] {
            auto c = client(p->udid);
            answers[static_cast<std::size_t>(i)] = c->postText("/weapon/random", text);
        });
    }
    for (auto& t : senders) {
        t.join();
    }
    for (const auto& a : answers) {
        EXPECT_TRUE(a.ok()) << a.answer.dump();
        EXPECT_EQ(a.answer, answers[0].answer);
    }
    EXPECT_EQ(rows("weapons", p->uid), 2); // the first weapon and one drawn
    EXPECT_EQ(balance(p->uid).second, 100000 - 100);
}

TEST_F(ReplayTest, EnvelopesFarFromTheServersClockAreRefused) {
    using std::chrono::days;
    using std::chrono::minutes;
    auto p = player("replay-3");
    run("UPDATE accounts SET diamond = 100000 WHERE uid = ?", {p->uid});
    const nlohmann::json draw = {{"type", 2}, {"isAd", 0}};
    struct Case {
        const char* what;
        std::chrono::milliseconds skew;
        int errnum;
    };
    const Case cases[] = {
        {"30 days old", -days(30), kOutsideWindow},       {"a day ahead", days(1), kOutsideWindow},
        {"six minutes old", -minutes(6), kOutsideWindow}, {"six minutes ahead", minutes(6), kOutsideWindow},
        {"four minutes old", -minutes(4), kOk},           {"four minutes ahead", minutes(4), kOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = balance(p->uid);
        auto r = p->postText("/weapon/random", envelopeOf(*p, draw, c.skew));
        EXPECT_EQ(r.errnum(), c.errnum) << r.answer.dump();
        if (c.errnum != kOk) {
            EXPECT_NE(r.desc().find("clock"), std::string::npos);
            EXPECT_EQ(balance(p->uid), before);
        }
    }
    // Sign-in too, and a time stamp that is not a number.
    auto guest = client("replay-4");
    guest->clockSkewMillis = -std::chrono::duration_cast<std::chrono::milliseconds>(days(30)).count();
    EXPECT_EQ(guest->guestLogin(server->clientConfig().guestProof()).errnum(), kOutsideWindow);
    EXPECT_EQ(p->postText("/config",
                          R"({"ts":"soon","uid":")" + p->uid + R"(","udid":")" + p->udid + R"(","data":{}})")
                  .errnum(),
              kMalformed); // a game path takes only the encrypted envelope
    EXPECT_EQ(p->postText("/login", R"({"ts":"soon","udid":"d","data":{}})").errnum(), kOutsideWindow);
}

} // namespace
} // namespace devserver
