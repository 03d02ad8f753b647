// Sign-in, the uid/udid tie and the request checks every path shares, over real HTTP.
#include "Crypto.h"
#include "Envelope.h"
#include "RequestLog.h"
#include "ServerFixture.h"

namespace devserver {
namespace {

using testing::ServerFixture;

// Checks how the server ties an account to a device, a guest proof or a provider token, and how it
// screens the requests that follow. The tests act through clients named by device: a sign-in
// yields a uid, later posts carry that uid with the device's own udid, and the server compares the
// pair with the latest sign-in. Some tests also query the accounts table or read the request log,
// so a refusal is checked for what it leaves behind as well as for its error code. The last test
// calls the redaction directly, without a server.
class AccountsTest : public ServerFixture {};

TEST_F(AccountsTest, GuestSignInMakesOneAccountPerDevice) {
    auto c = client("phone-1");
    auto first = c->guestLogin(server->clientConfig().guestProof());
    ASSERT_TRUE(first.ok()) << first.answer.dump();
    const auto& d = first.data();
    EXPECT_EQ(d["uid"].get<std::string>().size(), 7u);
    EXPECT_EQ(d["pubKey"], server->publicKeyBody());
    EXPECT_EQ(d["firstLogin"], 1);
    EXPECT_EQ(d["level"], 1);
    EXPECT_EQ(d["inviter"], "");
    EXPECT_EQ(d["black"], 0);
    // The starting coin and diamond are checked for type alone, so a change of the opening balance
    // does not break this test.
    EXPECT_TRUE(d["coin"].is_number_integer() && d["diamond"].is_number_integer());

    // Again on the same device: the same account, no longer a first login. A first-ever launch
    // (no proof, no token) on that device finds it too.
    auto again = client("phone-1");
    auto second = again->guestLogin(server->clientConfig().guestProof());
    EXPECT_EQ(second.data()["uid"], d["uid"]);
    EXPECT_EQ(second.data()["firstLogin"], 0);
    // This body has neither proof nor token, so the device is all the server has to find the
    // account by.
    auto bare = client("phone-1")->login(
        "/login", {{"root", false}, {"vpn", false}, {"imsi", ""}, {"countrycode", ""}});
    EXPECT_EQ(bare.data()["uid"], d["uid"]);

    auto other = client("phone-2")->guestLogin(server->clientConfig().guestProof());
    EXPECT_NE(other.data()["uid"], d["uid"]);
}

TEST_F(AccountsTest, WrongGuestProofIsRefused) {
    auto c = client("phone-1");
    auto r = c->guestLogin("someone-else:guess");
    EXPECT_EQ(r.errnum(), kRefused);
    // The refusal has to come before an account row is written, so the count stays 0.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM accounts"), 0);
    // A proof that cannot be read gets the same code as a wrong one.
    auto garbled = c->login("/login", {{"cipher", "AAAA"}});
    EXPECT_EQ(garbled.errnum(), kRefused);
}

TEST_F(AccountsTest, TokenNamesTheAccountAcrossDevicesAndIsNotStoredInTheClear) {
    auto a = client("phone-1");
    auto r = a->login("/login/google", {{"accesstoken", "google-token-of-ann"}, {"root", false}});
    ASSERT_TRUE(r.ok()) << r.answer.dump();
    auto b = client("tablet-9");
    auto r2 = b->login("/login/google", {{"accesstoken", "google-token-of-ann"}});
    EXPECT_EQ(r2.data()["uid"], r.data()["uid"]);
    EXPECT_EQ(r2.data()["firstLogin"], 0);
    // The same token through the other provider is another account.
    auto fb = client("phone-1")->login("/login/facebook", {{"accesstoken", "google-token-of-ann"}});
    EXPECT_NE(fb.data()["uid"], r.data()["uid"]);
    // The pattern would match a piece of the token anywhere in the identity, so 0 rows shows the
    // raw text is not kept in that column.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM accounts WHERE identity LIKE '%google-token%'"), 0);

    // A missing, an empty and a non-string token are body errors, unlike the kRefused of a wrong
    // guest proof.
    EXPECT_EQ(client("p")->login("/login/google", {{"root", false}}).errnum(), kBadBody);
    EXPECT_EQ(client("p")->login("/login/facebook", {{"accesstoken", ""}}).errnum(), kBadBody);
    EXPECT_EQ(client("p")->login("/login/google", {{"accesstoken", 5}}).errnum(), kBadBody);
}

TEST_F(AccountsTest, RequestsMustComeFromTheDeviceOfTheLatestSignIn) {
    auto phone = client("phone-1");
    ASSERT_TRUE(phone->login("/login/google", {{"accesstoken", "tok"}}).ok());
    EXPECT_TRUE(phone->post("/weapons", {{"type", 0}}).ok());

    auto tablet = client("tablet-1");
    ASSERT_TRUE(tablet->login("/login/google", {{"accesstoken", "tok"}}).ok());
    EXPECT_TRUE(tablet->post("/weapons", {{"type", 0}}).ok());
    // The phone still sends the right uid and its own udid. It fails because the tablet's sign-in
    // took the account over, and the udid is what tells the two clients apart.
    EXPECT_EQ(phone->post("/weapons", {{"type", 0}}).errnum(), kDeviceMismatch);

    // Claiming someone's uid from another device.
    auto thief = client("thief");
    thief->uid = tablet->uid;
    EXPECT_EQ(thief->post("/weapons", {{"type", 0}}).errnum(), kDeviceMismatch);
    // An account that does not exist is told apart from a wrong device, and an empty uid counts as
    // unknown too.
    thief->uid = "NOSUCH1";
    EXPECT_EQ(thief->post("/weapons", {{"type", 0}}).errnum(), kUnknownUid);
    thief->uid = "";
    EXPECT_EQ(thief->post("/weapons", {{"type", 0}}).errnum(), kUnknownUid);
}

TEST_F(AccountsTest, EnvelopeModeIsFixedPerPath) {
    auto p = player("phone-1");
    // Game paths refuse the plain envelope; sign-in refuses the encrypted one.
    EnvelopeParams params;
    params.uid = p->uid;
    params.udid = p->udid;
    // 1000 ms and 1 s name the same moment, so the time fields agree and the mode is what sets the
    // two envelopes below apart from accepted ones.
    params.nowMillis = 1000;
    params.nowSeconds = 1;
    auto plain = buildEnvelope(params, {{"type", 0}}, false, "", 'x');
    EXPECT_EQ(p->postText("/weapons", plain).errnum(), kMalformed);
    // This one is encrypted and uses the server's real public key; the path it is sent to makes it
    // kMalformed.
    auto encrypted = buildEnvelope(params, {{"accesstoken", "t"}}, true, server->publicKeyBody(), 'x');
    EXPECT_EQ(p->postText("/login/google", encrypted).errnum(), kMalformed);
    // Without "key" the time-derived key works for every game path.
    EXPECT_TRUE(p->post("/weapons", {{"type", 0}}, false).ok());
}

TEST_F(AccountsTest, UnknownPathsOversizedAndGarbageRequestsGetErrorAnswers) {
    auto p = player("phone-1");
    auto unknown = p->post("/no/such/path", {});
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.errnum(), kUnknownPath);
    EXPECT_EQ(p->get("/nothing/here").errnum(), kUnknownPath);

    // The text is 102,400 bytes even before encryption and base64 make it longer.
    auto huge = p->post("/feedback", {{"feedback", std::string(100 * 1024, 'a')}});
    EXPECT_EQ(huge.errnum(), kTooLarge);
    EXPECT_EQ(p->postText("/game/end", "\x01\x02 not json").errnum(), kMalformed);
    // The server still answers afterwards.
    EXPECT_TRUE(p->post("/config").ok());
}

TEST_F(AccountsTest, LogHasOneLinePerRequestWithoutSecrets) {
    auto p = client("phone-1");
    ASSERT_TRUE(p->login("/login/google", {{"accesstoken", "secret-google-token-0123456789abcdef"}}).ok());
    auto start = p->post("/game/start", {{"gid", "1"}});
    ASSERT_TRUE(start.ok());
    // The status "x" makes this settlement fail, so the log is also checked for a line with an
    // error number. The id sent here must not show up in the log.
    p->post("/game/end", {{"gid", "1"}, {"id", start.data()["id"]}, {"coin", 3}, {"status", "x"}});
    const std::string text = log.str();
    EXPECT_NE(text.find("POST /login/google uid=" + p->uid + " -> ok"), std::string::npos) << text;
    EXPECT_NE(text.find("POST /game/start uid=" + p->uid + " -> ok"), std::string::npos) << text;
    EXPECT_NE(text.find("POST /game/end uid=" + p->uid + " -> errno 5"), std::string::npos) << text;
    EXPECT_EQ(text.find("secret-google-token"), std::string::npos);
    EXPECT_EQ(text.find(start.data()["id"].get<std::string>()), std::string::npos);
    // Thirty characters of the key are enough to catch a copy that was cut short.
    EXPECT_EQ(text.find(server->publicKeyBody().substr(0, 30)), std::string::npos);
}

TEST(RequestLog, RedactsTokenLikeRunsOnly) {
    // With true as the second argument slashes separate the runs: the seven-character uid stays
    // readable, and in the next case the 26-character segment is replaced while "/share/" is kept.
    EXPECT_EQ(RequestLog::redact("/integral/ABC1234", true), "/integral/ABC1234");
    EXPECT_EQ(RequestLog::redact("/share/0123456789abcdef0123456789", true), "/share/[redacted]");
    // Without that argument a slash belongs to the run, since base64 text may contain one, and the
    // whole key goes as a single piece.
    EXPECT_EQ(RequestLog::redact("key MIGfMA0GCSqGSIb3/DQEBAQUAA4GNADCBiQ== end"), "key [redacted] end");
    EXPECT_EQ(RequestLog::redact("Not Enough Diamonds"), "Not Enough Diamonds");
}

} // namespace
} // namespace devserver
