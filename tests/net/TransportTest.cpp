/*
 * Checks how Server turns a call into an HTTP request and the answer into a callback: common
 * parameters, encrypted and plain envelopes, the reading of answers, re-sending, time-outs and
 * what the log shows. Many tests script the fixture's peer, start a request through the shared
 * Server, pump until the callback has run, and then open what the peer received with the fixture's
 * key. The re-send tests replace the transport with a function that records the outgoing bytes and
 * settles each attempt itself. Callbacks write to locals captured by reference, so a test has to
 * pump before it reads them.
 */
#include "../engine/net/DyingKeepAliveServer.h"
#include "ServerFixture.h"

#include <algorithm>
#include <engine/net/HttpClient.h>
#include <set>

using nlohmann::json;

namespace {

class TransportTest : public ServerFixture {
  protected:
    // Sends through Server::post/get and waits for the one callback.
    std::pair<bool, json> post(const std::string& path, bool encrypt, json body) {
        int calls = 0;
        std::pair<bool, json> out;
        Server::getServer()->post(path, encrypt, std::move(body), [&](bool ok, json data) {
            ++calls;
            out = {ok, std::move(data)};
        });
        // EXPECT and not ASSERT: the fatal macros return without a value, which does not compile
        // in a function that returns a pair.
        EXPECT_TRUE(testpeer::pumpUntil([&] { return calls > 0; }));
        // A counter instead of a flag, so a callback that ran twice during the pump shows up as 2.
        EXPECT_EQ(calls, 1);
        return out;
    }
};

TEST_F(TransportTest, CommonParameters) {
    // An empty uid must leave the parameter out altogether; sending "uid":"" would fail the next
    // check.
    User::getUser()->uid = "";
    json common = Server::getServer()->getCommonParametersJSON();
    EXPECT_FALSE(common.contains("uid")) << "no uid before login";
    User::getUser()->uid = "u42";
    common = Server::getServer()->getCommonParametersJSON();
    EXPECT_EQ(common["uid"], "u42");
    EXPECT_EQ(common["platform"], "0");
    for (const char* key : {"udid", "app", "version", "ts"}) {
        EXPECT_TRUE(common[key].is_string()) << key;
    }
    // The time stamp travels as a string, so it is parsed before it is compared.
    const long long ts = std::stoll(common["ts"].get<std::string>());
    const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    // A stamp in seconds would be smaller by a factor of about 1000 and miss the 5000 ms tolerance
    // by far.
    EXPECT_LE(std::llabs(now - ts), 5000) << "milliseconds since the epoch";
    // uid, platform, udid, app, version and ts make six, so a parameter added to the common set
    // fails here until this test knows it.
    EXPECT_EQ(common.size(), 6u);
}

// The server client shortens the HTTP client's connect time-out and leaves its read time-out alone.
TEST_F(TransportTest, ConnectTimeOutOfTwentySeconds) {
    // The result is dropped: the call makes sure that the Server exists before the shared client's
    // settings are read.
    Server::getServer();
    EXPECT_EQ(engine::HttpClient::shared().timeoutForConnect(), 20);
    // Compared with a newly made client and not with a number, so the default read time-out can
    // change without touching this test.
    EXPECT_EQ(engine::HttpClient::shared().timeoutForRead(), engine::HttpClient().timeoutForRead());
}

TEST_F(TransportTest, EncryptedEnvelopeOpensToTheBody) {
    peer_->answer("/weapons", R"({"errno":0,"data":{"weapons":[]}})");
    User::getUser()->uid = "u42";
    post("/weapons", true, json{{"type", 0}, {"b", "ü"}});
    // at(0) throws when nothing arrived, which fails the test instead of reading past the end.
    const auto r = peer_->received().at(0);
    const auto opened = testpeer::openEnvelope(r.body, key(), 'x', true);
    // Fatal, because the comparisons below mean nothing for an envelope that did not open.
    ASSERT_EQ(opened.error, "");
    EXPECT_EQ(opened.envelope["uid"], "u42");
    EXPECT_EQ(opened.body, (json{{"type", 0}, {"b", "ü"}}));
    EXPECT_EQ(logs_.at(0), "API: " + peer_->baseUrl() + "/weapons");
    EXPECT_EQ(logs_.at(1), "request json: \n{\"b\":\"\xC3\xBC\",\"type\":0}") << "the body, not the envelope";
    // Only the value of "data" is logged for an answer; errno does not appear.
    EXPECT_EQ(logs_.at(2), R"(response json: 
{"weapons":[]})");
}

TEST_F(TransportTest, NullBodyAndNoKeyBeforeLogin) {
    User::getUser()->publicKey = "";
    post("/areas", true, json());
    // The last argument is false here and true in the tests where a usable public key is stored.
    const auto opened = testpeer::openEnvelope(peer_->received().at(0).body, key(), 'x', false);
    ASSERT_EQ(opened.error, "");
    EXPECT_EQ(opened.body, json::object()) << "a null body is sent as an empty object";
    // An unreadable stored key gives an empty "key", sent as it is.
    User::getUser()->publicKey = "garbage";
    // Forgets the first request, so at(0) below is the one sent with the unreadable key.
    peer_->clear();
    post("/areas", true, json());
    const json env = json::parse(peer_->received().at(0).body);
    EXPECT_EQ(env["key"], "");
}

// The key is read once per distinct stored key: a new key from a later login is used at once.
TEST_F(TransportTest, ANewServerKeyIsUsedAtOnce) {
    // This request makes the client read the first key, so the second one would show a key kept
    // for too long.
    post("/areas", true, json());
    const testkey::KeyPair other;
    User::getUser()->publicKey = other.publicKeyBody();
    post("/areas", true, json());
    const auto received = peer_->received();
    ASSERT_EQ(received.size(), 2u);
    // Each envelope is opened with the private half of the key that was stored when it was sent,
    // the first with the fixture's and the second with the new pair.
    EXPECT_EQ(testpeer::openEnvelope(received[0].body, key(), 'x', true).error, "");
    EXPECT_EQ(testpeer::openEnvelope(received[1].body, other, 'x', true).error, "");
}

TEST_F(TransportTest, PlainEnvelopeCarriesTheBodyAsItIs) {
    post("/login", false, json());
    const json env = json::parse(peer_->received().at(0).body);
    EXPECT_TRUE(env.contains("data"));
    // The plain path differs from the encrypted one here: a null body stays null under "data",
    // while the encrypted path turns it into an empty object.
    EXPECT_TRUE(env["data"].is_null());
    EXPECT_FALSE(env.contains("cipher"));
    EXPECT_FALSE(env.contains("key"));
}

TEST_F(TransportTest, AnswerDocument) {
    struct Case {
        const char* answer;
        int status;
        bool ok;
        const char* data;
    };
    // Success needs errno to be the integer 0: a missing errno, the string "0" and the float 0.0
    // all count as failure. On success the callback gets the value of "data", or null when there
    // is none; on failure it gets the whole document, or null when the answer is not JSON.
    const Case cases[] = {
        {R"({"errno":0,"data":{"a":1}})", 200, true, R"({"a":1})"},
        {R"({"errno":0})", 200, true, "null"},
        {R"({"errno":0,"data":null})", 200, true, "null"},
        {R"({"errno":3,"desc":"no"})", 200, false, R"({"desc":"no","errno":3})"},
        {R"({"data":{"a":1}})", 200, false, R"({"data":{"a":1}})"},
        {R"({"errno":"0","data":1})", 200, false, R"({"data":1,"errno":"0"})"},
        {R"({"errno":0.0,"data":1})", 200, false, R"({"data":1,"errno":0.0})"},
        {"not json", 200, false, "null"},
        {"", 200, false, "null"},
        {R"({"errno":0,"data":{"a":1}})", 500, true, R"({"a":1})"}, // any HTTP status: the document decides
    };
    for (const auto& c : cases) {
        // Names the row in failures reported from inside post() as well, not just in the two
        // checks below.
        SCOPED_TRACE(c.answer);
        peer_->answer("/x", c.answer, c.status);
        const auto [ok, data] = post("/x", true, json());
        EXPECT_EQ(ok, c.ok);
        // dump() writes keys in sorted order, so {"errno":3,"desc":"no"} is expected back as
        // {"desc":"no","errno":3}.
        EXPECT_EQ(data.dump(), c.data);
    }
}

TEST_F(TransportTest, TransportFailureOfAStandardRequest) {
    pointAt("http://127.0.0.1:1"); // nothing listens on port 1
    const auto [ok, data] = post("/x", true, json());
    EXPECT_FALSE(ok);
    // The callback sees the same pair, false and null, as for an answer that is not JSON.
    EXPECT_TRUE(data.is_null());
}

TEST_F(TransportTest, GetQueryInAscendingOrder) {
    struct Case {
        std::map<std::string, std::string> parameters;
        const char* query;
    };
    // std::map has already sorted the keys when get() receives them, so {b, a} arrives as a, b.
    // The query has to keep that order, and no parameters must give an empty query.
    const Case cases[] = {{{{"b", "2"}, {"a", "1"}}, "a=1&b=2"},
                          {{}, ""},
                          {{{"pageSize", "9"}, {"pageNum", "1"}}, "pageNum=1&pageSize=9"}};
    for (const auto& c : cases) {
        // Drops the previous row's request, so at(0) is the one sent in this round.
        peer_->clear();
        int calls = 0;
        bool ok = false;
        Server::getServer()->get("/list", c.parameters, [&](bool o, json) {
            ok = o;
            ++calls;
        });
        ASSERT_TRUE(testpeer::pumpUntil([&] { return calls > 0; }));
        // No answer is scripted for /list; what the peer sends by default counts as a success.
        EXPECT_TRUE(ok);
        const auto r = peer_->received().at(0);
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.path, "/list");
        // The query holds the caller's parameters and nothing else: the empty map gives "", so the
        // common parameters are not added to a GET.
        EXPECT_EQ(r.query, c.query);
        EXPECT_EQ(r.body, "");
    }
    // The logged URL ends at the path, although the first request carried the query a=1&b=2.
    EXPECT_EQ(logs_.front(), "API: " + peer_->baseUrl() + "/list");
}

TEST_F(TransportTest, FailedGetIsLogged) {
    pointAt("http://127.0.0.1:1");
    int calls = 0;
    Server::getServer()->get("/list", {}, [&](bool ok, json data) {
        EXPECT_FALSE(ok);
        EXPECT_TRUE(data.is_null());
        ++calls;
    });
    ASSERT_TRUE(testpeer::pumpUntil([&] { return calls > 0; }));
    // A failed transfer still logs a response line, with null as its payload.
    EXPECT_EQ(logs_.back(), "response json: \nnull");
}

// Round start and end go again, unchanged, after a pause that grows; the callback runs once.
TEST_F(TransportTest, ResendsTheSameBytesAfterGrowingPauses) {
    using clock = std::chrono::steady_clock;
    std::vector<std::string> bodies;
    std::vector<clock::time_point> times;
    Server* server = Server::getServer();
    // The first pause is 20 ms and the ceiling 40 ms, short enough for five sends to fit in a
    // quick test.
    server->setResendPauseForTesting(std::chrono::milliseconds(20), std::chrono::milliseconds(40));
    // The transport calls done before it returns, so Server has to cope with an attempt that ends
    // while it is still being started.
    server->setTransportForTesting([&](const Server::OutgoingRequest& r, Server::TransportDone done) {
        bodies.push_back(r.body);
        times.push_back(clock::now());
        // The body was pushed just above, so sends 1 to 4 fail and the fifth is answered.
        if (bodies.size() < 5) {
            done(false, -1, "");
        } else {
            done(true, 200, R"({"errno":0,"data":{"id":"tok"}})");
        }
    });
    int calls = 0;
    std::string token;
    server->roundStart(9, [&](bool ok, std::string t) {
        EXPECT_TRUE(ok);
        token = t;
        ++calls;
    });
    ASSERT_TRUE(testpeer::pumpUntil([&] { return calls > 0; }));
    // The condition never holds, so this pumps for the full 100 ms. That is longer than two pauses
    // at the ceiling, enough for a sixth send or a second callback to show.
    testpeer::pumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(token, "tok");
    ASSERT_EQ(bodies.size(), 5u);
    for (const auto& body : bodies) {
        EXPECT_EQ(body, bodies[0]) << "the same envelope, time stamps and cipher included";
    }
    // Pauses of 20, 40, 40, 40 ms (the ceiling), each within +-25 %; the slack above allows for a busy
    // machine, and stays below the 120 ms that an uncapped fourth pause would at least take.
    const double expected[] = {20, 40, 40, 40};
    // Five sends give four gaps. The first may last from 20 * 0.75 - 1 = 14 ms to 20 * 1.25 + 60 =
    // 85 ms, the later ones from 29 to 110 ms.
    for (std::size_t i = 0; i < 4; ++i) {
        const double gap = std::chrono::duration<double, std::milli>(times[i + 1] - times[i]).count();
        EXPECT_GE(gap, expected[i] * 0.75 - 1) << i;
        EXPECT_LE(gap, expected[i] * 1.25 + 60) << i;
    }
}

TEST_F(TransportTest, StandardRequestsAreNotResent) {
    int sends = 0;
    Server::getServer()->setTransportForTesting(
        [&](const Server::OutgoingRequest&, Server::TransportDone done) {
            ++sends;
            done(false, -1, "");
        });
    int calls = 0;
    Server::getServer()->wheelList([&](bool ok, std::vector<Wheel>) {
        EXPECT_FALSE(ok);
        ++calls;
    });
    // Pumps a fixed 50 ms instead of stopping at the callback, so that a re-send following the
    // failure would still be counted.
    testpeer::pumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(sends, 1);
    EXPECT_EQ(calls, 1);
}

// A real refused connection: the settlement is re-sent until the server comes up, then answered once.
TEST_F(TransportTest, RoundEndWaitsForTheServerToComeBack) {
    // Read before the peer goes, because the new peer has to listen on the same port for the
    // re-sends to find it.
    const int port = peer_->port();
    peer_.reset(); // the port now refuses connections
    pointAt("http://127.0.0.1:" + std::to_string(port));
    Server::getServer()->setResendPauseForTesting(std::chrono::milliseconds(20),
                                                  std::chrono::milliseconds(40));
    int calls = 0;
    std::string result;
    Server::getServer()->roundEnd(3, "tok", 12, true, [&](bool ok, const Credit& c, int32_t d, bool up) {
        ++calls;
        result = std::to_string(ok) + " " + std::to_string(c.amount) + " " + std::to_string(d) + " " +
                 std::to_string(up);
    });
    // At pauses of at most 50 ms (40 plus 25 %) this leaves room for several refused attempts.
    testpeer::pumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(calls, 0) << "no callback while the server is away";
    peer_ = std::make_unique<testpeer::ScriptedPeer>(port);
    ASSERT_EQ(peer_->port(), port);
    peer_->answer("/game/end", R"({"errno":0,"data":{"rewardCoin":12}})");
    ASSERT_TRUE(testpeer::pumpUntil([&] { return calls > 0; }));
    testpeer::pumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(calls, 1);
    // ok is 1 and the amount is the 12 from rewardCoin. The answer names nothing else, so the
    // remaining number and the flag come out as 0.
    EXPECT_EQ(result, "1 12 0 0");
    // The refused attempts never reached a peer, so exactly one request may have arrived, and none
    // after the answer.
    ASSERT_EQ(peer_->received().size(), 1u);
    const auto opened = testpeer::openEnvelope(peer_->received()[0].body, key(), 'x', true);
    // The arguments 3, "tok", 12 and true travel as a string gid, the id, a numeric coin and the
    // string "1" for the flag.
    EXPECT_EQ(opened.body, (json{{"coin", 12}, {"gid", "3"}, {"id", "tok"}, {"status", "1"}}));
}

// A round's end re-sent for longer than the server takes an envelope goes in a new envelope of the same
// request: every copy is younger than the envelope lifetime when it is sent.
TEST_F(TransportTest, AResendOutlivingItsEnvelopeGoesInAFreshOne) {
    using std::chrono::milliseconds;
    Server* server = Server::getServer();
    server->setResendPauseForTesting(milliseconds(40), milliseconds(40));
    // With pauses around 40 ms an envelope serves a few sends before it is too old. Eight sends
    // span seven pauses, about 280 ms, so at least one renewal falls among them.
    server->setEnvelopeLifetimeForTesting(milliseconds(100));
    std::vector<std::pair<int64_t, std::string>> sent; // when, what
    server->setTransportForTesting([&](const Server::OutgoingRequest& r, Server::TransportDone done) {
        // Wall-clock time and not the steady clock, because it is compared with the envelope's own
        // ts, which counts from the epoch.
        sent.emplace_back(
            std::chrono::duration_cast<milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count(),
            r.body);
        if (sent.size() < 8) {
            done(false, -1, "");
        } else {
            done(true, 200, R"({"errno":0,"data":{"level":1,"rewardCoin":0,"rewardDiamond":0,"coin":0}})");
        }
    });
    int calls = 0;
    server->roundEnd(3, "tok", 12, true, [&](bool, const Credit&, int32_t, bool) { ++calls; });
    ASSERT_TRUE(testpeer::pumpUntil([&] { return calls > 0; }));
    // The Server is shared by the whole program, so the short lifetime must not stay behind for
    // later tests.
    server->setEnvelopeLifetimeForTesting(std::chrono::minutes(4));
    ASSERT_EQ(sent.size(), 8u);
    std::set<std::string> distinct;
    for (const auto& [when, body] : sent) {
        const auto opened = testpeer::openEnvelope(body, key(), 'x', true);
        // Whatever envelope it travels in, the settlement itself must be the same on each send.
        EXPECT_EQ(opened.body, (json{{"coin", 12}, {"gid", "3"}, {"id", "tok"}, {"status", "1"}}));
        const int64_t ts = std::stoll(json::parse(body)["ts"].get<std::string>());
        // 100 ms is the lifetime; the other 80 ms cover the time between the making of the
        // envelope's stamp or age check and the recording of the send.
        EXPECT_LT(when - ts, 100 + 80) << "an envelope older than its lifetime went again";
        distinct.insert(body);
    }
    // Two distinct bodies prove at least one renewal; fewer bodies than sends prove that a young
    // envelope was repeated byte for byte. Three envelopes over eight sends would pass both
    // checks.
    EXPECT_GE(distinct.size(), 2u);
    EXPECT_LT(distinct.size(), sent.size()) << "fresh bytes go again as they are";
}

// The log shows the URL, the body and the payload, with personal fields blanked; never an envelope,
// whose time stamp gives the key of its cipher.
TEST_F(TransportTest, TheLogCarriesNoPersonalDataAndNoKeyMaterial) {
    peer_->answer("/reward/exchange",
                  R"({"errno":0,"data":{"desc":"sent","email":"ann@example.com","phone":"+15550100"}})");
    peer_->answer(
        "/reward/orders",
        R"({"errno":0,"data":{"orders":[{"id":"o1","email":"ann@example.com","accessToken":"t"}]}})");
    Server* server = Server::getServer();
    int calls = 0;
    server->cardExchange("ann@example.com", "c7", "+15550100", [&](bool ok, std::string desc, auto) {
        EXPECT_TRUE(ok);
        EXPECT_EQ(desc, "sent");
        ++calls;
    });
    server->feedback("my secret complaint", [&](bool) { ++calls; });
    server->invitationCodeCheck("INV-42", [&](bool, std::string) { ++calls; });
    server->cardRecord(1, 10, [&](bool ok, std::vector<Record> records) {
        EXPECT_TRUE(ok);
        EXPECT_EQ(records.size(), 1u);
        ++calls;
    });
    // Four requests are under way at once and may finish in any order, which is why the log is
    // searched below and not read by index.
    ASSERT_TRUE(testpeer::pumpUntil([&] { return calls == 4; }));
    // Compares whole lines, so key order and the untouched fields must match as well as the
    // blanks.
    const auto has = [this](const std::string& line) {
        return std::find(logs_.begin(), logs_.end(), line) != logs_.end();
    };
    EXPECT_TRUE(has(R"(request json: 
{"email":"<redacted>","id":"c7","phone":"<redacted>"})"));
    EXPECT_TRUE(has(R"(response json: 
{"desc":"sent","email":"<redacted>","phone":"<redacted>"})"));
    EXPECT_TRUE(has("request json: \n{\"feedback\":\"<redacted>\"}"));
    EXPECT_TRUE(has("request json: \n{\"code\":\"<redacted>\"}"));
    // Blanking has to reach objects inside an array, and it leaves id readable.
    EXPECT_TRUE(has(R"(response json: 
{"orders":[{"accessToken":"<redacted>","email":"<redacted>","id":"o1"}]})"));
    for (const auto& line : logs_) {
        // Fragments are enough: "5550100" also finds the phone number written without its prefix,
        // and "secret" a part of the feedback.
        for (const char* personal : {"ann@example.com", "5550100", "secret", "INV-42"}) {
            EXPECT_EQ(line.find(personal), std::string::npos) << line;
        }
        for (const auto& r : peer_->received()) {
            const json env = json::parse(r.body);
            // The first 10 of the stamp's 13 digits are the whole seconds, so a log line that gave
            // the time only to the second would fail too.
            EXPECT_EQ(line.find(env["ts"].get<std::string>().substr(0, 10)), std::string::npos) << line;
            EXPECT_EQ(line.find(env["cipher"].get<std::string>()), std::string::npos) << line;
        }
    }
}

// An answer beyond the HTTP client's 16 MiB limit is a failed transfer: the operation's failure values.
TEST_F(TransportTest, AnOversizedAnswerIsAFailure) {
    // 17u << 20 is 17,825,792 bytes of filler, above the limit of 16,777,216 before the
    // surrounding JSON is counted.
    const std::string huge =
        R"({"errno":0,"data":{"config":{"k":")" + std::string(17u << 20, 'x') + R"("}}})";
    peer_->answer("/config", huge);
    int calls = 0;
    Server::getServer()->fetchGlobalConfig([&](bool ok, json config) {
        EXPECT_FALSE(ok);
        EXPECT_TRUE(config.is_null());
        ++calls;
    });
    ASSERT_TRUE(testpeer::pumpUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    // The same operation with an answer inside the limit.
    peer_->answer("/config",
                  R"({"errno":0,"data":{"config":{"k":")" + std::string(1u << 20, 'x') + R"("}}})");
    Server::getServer()->fetchGlobalConfig([&](bool ok, json config) {
        EXPECT_TRUE(ok);
        EXPECT_EQ(config["k"].get<std::string>().size(), 1u << 20);
        ++calls;
    });
    // calls is not reset after the first request, so the second answer is the one that takes it
    // past 1.
    ASSERT_TRUE(testpeer::pumpUntil([&] { return calls > 1; }));
}

// A weapon draw is never sent twice by the transport, even when the kept-alive connection it could
// have used dies under it (the server below lets every reused connection die unanswered).
TEST_F(TransportTest, ADrawReachesAServerThatClosesIdleConnectionsOnce) {
    DyingKeepAliveServer dying;
    dying.answer(R"({"errno":0,"data":{"id":"1-2"}})");
    pointAt(dying.baseUrl());
    // Index 1, expected from each draw below, then exists in the Store.
    Store::getStore()->weapons.assign(32, Weapon{});
    Server* server = Server::getServer();
    int calls = 0;
    // A POST and a GET first, so that kept-alive connections to this server exist.
    server->weaponList([&](bool, std::vector<Weapon>) { ++calls; });
    ASSERT_TRUE(testpeer::pumpUntil([&] { return calls == 1; }));
    server->integralInfo([&](bool, bool) { ++calls; });
    ASSERT_TRUE(testpeer::pumpUntil([&] { return calls == 2; }));
    for (int draw = 1; draw <= 3; ++draw) {
        server->getWeapon(false, 1, [&](bool ok, int32_t index) {
            // Success is required too: avoiding a second send by reporting a failure would not
            // pass.
            EXPECT_TRUE(ok);
            EXPECT_EQ(index, 1);
            ++calls;
        });
        // The two warm-up requests account for the 2. Waiting for each draw means the next one
        // starts when no other request is under way.
        ASSERT_TRUE(testpeer::pumpUntil([&] { return calls == 2 + draw; }));
        // A draw sent twice would make the count run ahead, for example 2 after the first draw.
        EXPECT_EQ(dying.arrived("/weapon/random"), draw);
    }
}

} // namespace
