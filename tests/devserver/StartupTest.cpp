// Options, the data directory across restarts, and the client configuration the server writes.
#include "Pictures.h"
#include "ServerFixture.h"

#include <fstream>
#include <sys/stat.h>

namespace devserver {
namespace {

using testing::ServerFixture;

// Flags such as "--log" stand alone while other options take the next argument, even one that
// starts with a dash: "-86400" is read as the clock offset and not as an option.
TEST(Options, ParsesValuesAndRejectsBadOnes) {
    std::string message;
    bool help = false;
    auto o =
        parseOptions({"--api-port", "0", "--promo-port", "10004", "--bind", "0.0.0.0", "--data", "/tmp/x",
                      "--log", "--force-update", "--wheel-limit", "2", "--clock-offset", "-86400"},
                     message, help);
    ASSERT_TRUE(o) << message;
    EXPECT_EQ(o->apiPort, 0);
    EXPECT_EQ(o->promoPort, 10004);
    EXPECT_EQ(o->bind, "0.0.0.0");
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_TRUE(o->log && o->forceUpdate);
    EXPECT_EQ(o->wheelSpinLimit, 2);
    EXPECT_EQ(o->clockOffsetSeconds, -86400);

    auto defaults = parseOptions({}, message, help);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->bind, "127.0.0.1"); // loopback unless asked
    EXPECT_EQ(defaults->apiPort, 7000);
    EXPECT_EQ(defaults->promoPort, 10003);

    // A port above 65535, a negative one, one with a trailing letter, a missing value, two empty
    // values and an unknown option.
    const std::vector<std::vector<std::string>> bad = {
        {"--api-port", "70000"}, {"--api-port", "-1"}, {"--api-port", "7k"}, {"--api-port"},
        {"--wheel-limit", ""},   {"--data", ""},       {"--frobnicate"},
    };
    for (const auto& args : bad) {
        EXPECT_FALSE(parseOptions(args, message, help)) << args[0];
        // The caller tells an error from a request for help by the flag: both return no options
        // and fill the message, but just "--help" sets help.
        EXPECT_FALSE(message.empty());
        EXPECT_FALSE(help);
    }
    EXPECT_FALSE(parseOptions({"--help"}, message, help));
    EXPECT_TRUE(help);
    EXPECT_NE(message.find("--client-config"), std::string::npos);
}

// Starts the server with a defaults file and a path for the client configuration. SetUp() replaces
// the base version, because the file must exist before startServer() reads the options; dir has to
// be set before that, since adjust() builds both paths from it.
class StartupTest : public ServerFixture {
  protected:
    void adjust(Options& o) override {
        o.clientConfigPath = dir + "/client.json";
        o.clientDefaultsPath = dir + "/defaults.json";
    }
    void SetUp() override {
        dir = testing::freshTempDir("devserver-startup");
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete on disk before the server starts.
        std::ofstream(dir + "/defaults.json") << R"({"guestProofHead": "head:", "guestProofTail": "tail",
            "aesFiller": "#", "apiBaseUrl": "http://127.0.0.1:7000", "extra": 5})";
        startServer();
    }
};

TEST_F(StartupTest, WritesTheClientConfigurationForThisServer) {
    std::ifstream in(dir + "/client.json");
    auto j = nlohmann::json::parse(in);
    // The key and the URLs come from the running server, so the port 7000 of the defaults file
    // gives way to the port actually in use. The other fields are carried over, even "extra", a
    // number among texts.
    EXPECT_EQ(j["publicKey"], server->publicKeyBody());
    EXPECT_EQ(j["apiBaseUrl"], server->apiBaseUrl());
    EXPECT_EQ(j["promoBaseUrl"], server->promoBaseUrl());
    EXPECT_EQ(j["shareBaseUrl"], server->apiBaseUrl() + "/share/");
    EXPECT_EQ(j["guestProofHead"], "head:");
    EXPECT_EQ(j["aesFiller"], "#");
    EXPECT_EQ(j["extra"], 5);
    // The server checks guests against the same pieces and derives keys with the same filler.
    EXPECT_EQ(server->clientConfig().guestProof(), "head:tail");
    auto c = client("phone-1");
    // A proof other than the configured head and tail joined together is refused.
    EXPECT_EQ(c->guestLogin("slicespin-guest:dev-7f3a91").errnum(), kRefused);
    ASSERT_TRUE(c->guestLogin("head:tail").ok());
    EXPECT_TRUE(c->post("/config", nullptr, false).ok());
}

TEST_F(StartupTest, DataSurvivesARestartAndTheDirectoryIsPrivate) {
    auto p = player("phone-1");
    run("UPDATE accounts SET coin = 77 WHERE uid = ?", {p->uid});
    const std::string key = server->publicKeyBody();
    // The first server has to be gone before another one opens the same data directory.
    server.reset();
    startServer();
    EXPECT_EQ(server->publicKeyBody(), key);
    // A new client with the same device id must find the old account, with its uid and its 77
    // coins.
    auto again = client("phone-1");
    auto r = again->guestLogin("head:tail");
    EXPECT_EQ(r.data()["uid"], p->uid);
    EXPECT_EQ(r.data()["coin"], 77);
    struct stat st {};
    ASSERT_EQ(::stat((dir + "/data").c_str(), &st), 0);
    // The mask 077 picks the permission bits of group and others: mode 0700 leaves 0, while 0750
    // would leave 050.
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_EQ(server->withDatabase([](Database& db) { return db.schemaVersion(); }), 1);
}

TEST_F(StartupTest, RefusesADatabaseFromANewerServerAndABusyPort) {
    // user_version is a number SQLite keeps in the database file. 99 lies above the schema version
    // 1 this server writes, so the file looks like the work of a later server.
    run("PRAGMA user_version = 99");
    server.reset();
    // The options are built by hand because startServer() asserts success, and here the start has
    // to fail.
    Options o;
    o.apiPort = 0;
    o.promoPort = 0;
    o.dataDir = dir + "/data";
    o.clientDefaultsPath = dir + "/defaults.json";
    DevServer newer(o, log);
    std::string error;
    EXPECT_FALSE(newer.start(error));
    EXPECT_NE(error.find("newer"), std::string::npos) << error;
    // The write-ahead log and the shared-memory file belong to the database and go with it; the
    // next start then creates a new database beside the old key.
    std::filesystem::remove_all(dir + "/data/devserver.sqlite");
    std::filesystem::remove_all(dir + "/data/devserver.sqlite-wal");
    std::filesystem::remove_all(dir + "/data/devserver.sqlite-shm");

    // Another server on the same port must fail rather than share it.
    startServer();
    Options busy = o;
    busy.apiPort = server->apiPort();
    // A data directory of its own leaves the port as the one thing the two servers compete for.
    busy.dataDir = dir + "/other";
    DevServer second(busy, log);
    EXPECT_FALSE(second.start(error));
    EXPECT_NE(error.find(std::to_string(server->apiPort())), std::string::npos) << error;
}

TEST(Pictures, AreValidPngsOfTheirSize) {
    Pictures pictures;
    for (const auto& name : {"cards/amazon.png", "cards/google.png", "cards/paypal.png",
                             "promo/promotional.png", "promo/ad.png", "avatar.png"}) {
        const std::string* png = pictures.find(name);
        ASSERT_NE(png, nullptr) << name;
        // The 8-byte signature and the 25-byte header chunk make 33 bytes, so the offsets read
        // below lie inside the picture.
        ASSERT_GT(png->size(), 33u);
        EXPECT_EQ(png->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        // A chunk starts with a 4-byte length, which puts the first chunk's type at 8 + 4 = 12.
        // The closing chunk has no data and ends in a 4-byte checksum, so its type begins 8 bytes
        // before the end.
        EXPECT_EQ(png->substr(12, 4), "IHDR");
        EXPECT_EQ(png->substr(png->size() - 8, 4), "IEND");
    }
    EXPECT_EQ(pictures.find("../server_key.pem"), nullptr);
    // Width and height as the header states them: the promotion's large picture is the popup's tall
    // 275 × 360, the small one the home screen's square button.
    struct Case {
        const char* name;
        uint32_t width, height;
    };
    for (const Case& c : {Case{"promo/promotional.png", 275, 360}, Case{"promo/ad.png", 114, 114},
                          Case{"avatar.png", 96, 96}}) {
        const std::string& png = *pictures.find(c.name);
        // PNG stores numbers with the high byte first: 275 is 0, 0, 1, 19, and 256 + 19 = 275. The
        // cast to uint8_t comes first because char may be signed, and a byte above 127 would
        // otherwise spill ones into the higher bits.
        auto be32 = [&](std::size_t at) {
            return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
                   (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
        };
        // The header's data follows the type at offset 16, four bytes of width and then four of
        // height.
        EXPECT_EQ(be32(16), c.width) << c.name;
        EXPECT_EQ(be32(20), c.height) << c.name;
    }
}

} // namespace
} // namespace devserver
