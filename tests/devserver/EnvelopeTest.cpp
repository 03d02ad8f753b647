/*
 * Checks how requests are wrapped and how the server key opens them. buildEnvelope() encrypts a
 * JSON body and, given a public key, sends the AES key along in "key"; openEnvelope() takes the
 * AES key from there or, if it is absent, derives it from "ts" and the filler. It then decrypts
 * the cipher and unwraps the body, or returns an error in place of an envelope. One ServerKey,
 * created in a temporary directory before the first envelope test, serves the suite. The last test
 * covers how the client reads answers.
 */
#include "Envelope.h"

#include "Crypto.h"
#include "ServerFixture.h"
#include "ServerKey.h"
#include "engine/base/Base64.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>

namespace devserver {
namespace {

// The key and its directory are static, so the tests share one key pair and must leave it and its
// file unchanged.
class EnvelopeTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = testing::freshTempDir("devserver-envelope");
        std::string error;
        // release() hands ownership to the raw static pointer, which TearDownTestSuite() deletes.
        key = ServerKey::loadOrCreate(dir, error).release();
        ASSERT_NE(key, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete key;
        std::filesystem::remove_all(dir);
    }
    // Milliseconds and seconds are passed apart so that a test can make them disagree, as when the
    // clock ticks over between two readings.
    static EnvelopeParams at(int64_t millis, int64_t seconds) {
        EnvelopeParams p;
        p.uid = "ABC1234";
        p.udid = "device-1";
        p.nowMillis = millis;
        p.nowSeconds = seconds;
        return p;
    }
    static inline std::string dir;
    static inline ServerKey* key = nullptr;
};

TEST_F(EnvelopeTest, KeyFileIsOwnerOnlyAndReloadsToTheSamePublicKey) {
    EXPECT_EQ(key->publicKeyBody().size(), 216u);
    struct stat st {};
    ASSERT_EQ(::stat((dir + "/server_key.pem").c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions: read and write for the owner,
    // nothing for anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::string error;
    auto again = ServerKey::loadOrCreate(dir, error);
    ASSERT_NE(again, nullptr) << error;
    EXPECT_EQ(again->publicKeyBody(), key->publicKeyBody());
}

// A fresh key written over a damaged file would change the public key that clients hold, so
// loading has to fail, name the file and leave its contents as they are.
TEST_F(EnvelopeTest, DamagedKeyFileIsAnErrorNotReplaced) {
    auto other = testing::freshTempDir("devserver-badkey");
    { std::ofstream(other + "/server_key.pem") << "not a key"; }
    std::string error;
    EXPECT_EQ(ServerKey::loadOrCreate(other, error), nullptr);
    EXPECT_NE(error.find("server_key.pem"), std::string::npos);
    std::ifstream in(other + "/server_key.pem");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "not a key");
    std::filesystem::remove_all(other);
}

TEST_F(EnvelopeTest, TimeKeyIsSecondsPaddedWithTheFiller) {
    // The key is 16 characters long: ten digits get six fillers, one digit gets fifteen.
    EXPECT_EQ(timeKey(1700000000, 'x'), "1700000000xxxxxx");
    EXPECT_EQ(timeKey(7, '#'), "7###############");
}

TEST_F(EnvelopeTest, EncryptedBodyOpensWithAndWithoutTheWrappedKey) {
    nlohmann::json body = {{"gid", "12"}, {"coin", 5}};
    // An empty public key leaves "key" out, so the second pass opens only if the server derives
    // the sender's key from "ts" and the filler.
    for (bool withKey : {true, false}) {
        auto text = buildEnvelope(at(1700000000123, 1700000000), body, true,
                                  withKey ? key->publicKeyBody() : "", 'x');
        auto j = nlohmann::json::parse(text);
        EXPECT_EQ(j.contains("key"), withKey);
        EXPECT_EQ(j["platform"], "0");
        auto opened = openEnvelope(text, *key, 'x');
        ASSERT_TRUE(opened.envelope) << opened.error.desc;
        EXPECT_TRUE(opened.envelope->encrypted);
        EXPECT_EQ(opened.envelope->body, body);
        EXPECT_EQ(opened.envelope->uid, "ABC1234");
        EXPECT_EQ(opened.envelope->udid, "device-1");
    }
}

TEST_F(EnvelopeTest, KeylessRequestMayTakeItsKeyFromTheNextSecond) {
    nlohmann::json body = {{"a", 1}};
    // "ts" taken at ...999 ms, the key a moment later in the next second.
    auto next = buildEnvelope(at(1700000000999, 1700000001), body, true, "", 'x');
    EXPECT_TRUE(openEnvelope(next, *key, 'x').envelope);
    // A "ts" of 1700000000999 allows the seconds 1700000000 and 1700000001; a key from 1700000002
    // is one too late.
    auto twoLater = buildEnvelope(at(1700000000999, 1700000002), body, true, "", 'x');
    EXPECT_EQ(openEnvelope(twoLater, *key, 'x').error.code, kUndecryptable);
    // Here the two times agree, so the filler alone makes the keys differ.
    auto otherFiller = buildEnvelope(at(1700000000000, 1700000000), body, true, "", 'y');
    EXPECT_EQ(openEnvelope(otherFiller, *key, 'x').error.code, kUndecryptable);
}

TEST_F(EnvelopeTest, NullBodyTravelsAsEmptyObject) {
    auto opened =
        openEnvelope(buildEnvelope(at(1000, 1), nullptr, true, key->publicKeyBody(), 'x'), *key, 'x');
    ASSERT_TRUE(opened.envelope);
    EXPECT_EQ(opened.envelope->body, nlohmann::json::object());
}

TEST_F(EnvelopeTest, BadEnvelopesAreErrorsNotCrashes) {
    auto good =
        nlohmann::json::parse(buildEnvelope(at(1000, 1), {{"a", 1}}, true, key->publicKeyBody(), 'x'));
    // Copies the good envelope with one member changed, so a case fails for that member alone. A
    // null value removes the member instead of storing null.
    auto with = [&](const char* member, nlohmann::json value) {
        auto j = good;
        if (value.is_null()) {
            j.erase(member);
        } else {
            j[member] = value;
        }
        return j.dump();
    };
    // A key for another server's public key.
    std::string otherDir = testing::freshTempDir("devserver-otherkey");
    std::string error;
    auto other = ServerKey::loadOrCreate(otherDir, error);
    ASSERT_NE(other, nullptr);
    auto foreign =
        nlohmann::json::parse(buildEnvelope(at(1000, 1), {{"a", 1}}, true, other->publicKeyBody(), 'x'));
    // The directory can go at once, since foreign is already built with the other server's public
    // key.
    std::filesystem::remove_all(otherDir);
    // AES of text that is not the {"data": ...} wrapper.
    auto notWrapped = good;
    // This key is what timeKey(1, 'x') gives, matching a "ts" of 1000. With "key" erased the
    // server derives the same one, so decryption works and the missing wrapper is what fails.
    notWrapped["cipher"] = engine::base64::encode(crypto::aesEncrypt("1xxxxxxxxxxxxxxx", "[1,2]").value());
    notWrapped.erase("key");

    struct Case {
        std::string text;
        int code;
    };
    // Faults in the outer members give kMalformed. From unwrapping the key onwards the code is
    // kUndecryptable, even for a "key" of the wrong type. The 15 bytes decode as base64 but do not
    // fill a 16-byte AES block.
    const Case cases[] = {
        {"", kMalformed},
        {"[1,2]", kMalformed},
        {"{\"ts\":\"1000\"", kMalformed},
        {with("udid", nullptr), kMalformed},
        {with("udid", 12), kMalformed},
        {with("ts", 1000), kMalformed},
        {with("uid", 5), kMalformed},
        {with("cipher", "%%%not base64"), kMalformed},
        {with("cipher", 17), kMalformed},
        {with("key", "AAAA"), kUndecryptable},
        {with("key", 3), kUndecryptable},
        {foreign.dump(), kUndecryptable},
        {with("cipher", engine::base64::encode(std::string(15, 'a'))), kUndecryptable},
        {notWrapped.dump(), kUndecryptable},
    };
    // Collects the distinct descriptions; a single entry at the end shows that the text does not
    // tell which step failed.
    std::set<std::string> undecryptable;
    for (const auto& c : cases) {
        auto opened = openEnvelope(c.text, *key, 'x');
        EXPECT_FALSE(opened.envelope) << c.text;
        EXPECT_EQ(opened.error.code, c.code) << c.text;
        EXPECT_FALSE(opened.error.desc.empty());
        if (c.code == kUndecryptable) {
            undecryptable.insert(opened.error.desc);
        }
    }
    // A key that does not open and a body that does not open answer alike.
    EXPECT_EQ(undecryptable.size(), 1u);
}

// The test client reads answers of any shape: a payload that is missing or an answer that is not an
// object reads as null instead of being looked up out of bounds.
TEST(DevClientResult, PayloadOfAnyAnswerShapeReadsSafely) {
    const std::pair<nlohmann::json, nlohmann::json> cases[] = {
        {{{"errno", 0}, {"data", {{"id", "t"}}}}, {{"id", "t"}}},
        {{{"errno", 0}}, nullptr},
        {nlohmann::json::array({1, 2}), nullptr},
        {nullptr, nullptr},
    };
    // In nlohmann::json, operator[] on a const object requires the key to exist, so an answer with
    // errno alone needs a check before the lookup.
    for (const auto& [answer, payload] : cases) {
        DevClient::Result r;
        r.answer = answer;
        EXPECT_EQ(r.data(), payload) << answer.dump();
    }
}

} // namespace
} // namespace devserver
