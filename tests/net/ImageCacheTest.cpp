/*
 * Checks the client's on-disk picture cache and its promotion request against a scripted peer. The
 * picture tests script an answer, download through a helper that turns the callback into a return
 * value, and then compare the result with the files in the images folder and the requests the peer
 * received. The promotion tests fill the Store with known values, fetch, and read the fields back
 * as one text, so a field that should have stayed untouched shows up as well. Both groups rely on
 * the fixture's fresh directory and captured log lines.
 */
#include "ScriptedPlatform.h"
#include "ServerFixture.h"

#include <engine/base/Base64.h>
#include <fstream>
#include <set>

using nlohmann::json;

namespace {

class ImageCacheTest : public ServerFixture {
  protected:
    // Turns the callback into a return value and checks that it ran exactly once. The callback
    // writes to locals by reference, so the function must not return while it is still pending.
    std::pair<bool, std::string> download(const std::string& url, bool* synchronous = nullptr) {
        int calls = 0;
        std::pair<bool, std::string> out;
        Server::getServer()->downloadImage(url, [&](bool ok, std::string path) {
            ++calls;
            out = {ok, std::move(path)};
        });
        // Sampled before any pumping: a count above 0 here means the callback ran inside
        // downloadImage itself, which is how the tests recognise a cache hit.
        if (synchronous != nullptr) {
            *synchronous = calls > 0;
        }
        EXPECT_TRUE(testpeer::pumpUntil([&] { return calls > 0; }));
        EXPECT_EQ(calls, 1);
        return out;
    }
    std::string imagesDir() const { return engine::FileUtils::shared().writablePath() + "images"; }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(ImageCacheTest, SecondDownloadIsAnsweredFromDiskAtOnce) {
    const std::string url = peer_->baseUrl() + "/cards/a+b/card.png?size=2";
    // The length 13 is given because the body contains a zero byte; built from the bare literal,
    // the string would end after 8 bytes.
    peer_->answer("/cards/a+b/card.png", std::string("\x89PNG\r\n\x1a\n\0data", 13));
    // Starts with the opposite of the expected value, so the check also shows that download() set
    // it.
    bool synchronous = true;
    const auto first = download(url, &synchronous);
    EXPECT_FALSE(synchronous) << "a miss goes to the network";
    ASSERT_TRUE(first.first);
    EXPECT_EQ(first.second, imagesDir() + "/" + engine::base64::encodeUrlSafe(url));
    EXPECT_EQ(std::filesystem::path(first.second).parent_path(), std::filesystem::path(imagesDir()))
        << "the URL's slashes choose no sub-folder";
    EXPECT_EQ(read(first.second), std::string("\x89PNG\r\n\x1a\n\0data", 13));

    const auto second = download(url, &synchronous);
    EXPECT_TRUE(synchronous);
    EXPECT_EQ(second, first);
    EXPECT_EQ(peer_->received().size(), 1u) << "no network traffic for a hit";
    EXPECT_EQ(Server::getServer()->getLoaclStoreImagePath(url), first.second);
}

TEST_F(ImageCacheTest, FailuresWriteNothing) {
    struct Case {
        const char* name;
        int status;
        const char* body;
    };
    // One byte over the limit. The table below keeps a pointer into this string, so it must
    // outlive the loop.
    const std::string tooLarge(Server::kMaxImageBytes + 1, 'p');
    const Case cases[] = {{"not-found", 404, "<html>missing</html>"},
                          {"server-error", 500, "oops"},
                          {"empty", 200, ""},
                          {"too-large", 200, tooLarge.c_str()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string url = peer_->baseUrl() + "/img/" + c.name;
        peer_->answer(std::string("/img/") + c.name, c.body, c.status);
        // Drops the requests of earlier cases, so that the count of 1 below belongs to this one.
        peer_->clear();
        EXPECT_EQ(download(url), (std::pair<bool, std::string>{false, ""}));
        // Without this, a download that failed before sending anything would pass as a handled
        // error answer.
        ASSERT_EQ(peer_->received().size(), 1u) << "the request reached the server";
        EXPECT_EQ(peer_->received()[0].path, std::string("/img/") + c.name);
        EXPECT_FALSE(std::filesystem::exists(Server::getServer()->getLoaclStoreImagePath(url)));
    }
    EXPECT_EQ(download("http://127.0.0.1:1/x.png"), (std::pair<bool, std::string>{false, ""}));
    EXPECT_EQ(download(""), (std::pair<bool, std::string>{false, ""}));
}

TEST_F(ImageCacheTest, LongUrlsAndOddNamesStayInsideTheFolder) {
    // Base64 turns 3 bytes into 4 characters, so 400 letters alone would need over 530, more than
    // the 255 bytes common file systems allow for a name. Such a URL is stored under a hash
    // instead: 7 characters of "sha256." plus 64 hex digits.
    const std::string longUrl = peer_->baseUrl() + "/img/" + std::string(400, 'a') + ".png";
    peer_->answer("/img/" + std::string(400, 'a') + ".png", "long");
    const auto got = download(longUrl);
    ASSERT_TRUE(got.first);
    const std::string name = std::filesystem::path(got.second).filename().string();
    EXPECT_EQ(name.rfind("sha256.", 0), 0u);
    EXPECT_EQ(name.size(), 7u + 64u);
    EXPECT_EQ(read(got.second), "long");
    // Nothing is downloaded here; the test checks just the computed path, which must sit directly
    // in the images folder and contain no "..".
    for (const std::string url : {"../../etc/passwd", "/", "..", "a/../../b"}) {
        const std::string path = Server::getServer()->getLoaclStoreImagePath(url);
        EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(imagesDir())) << url;
        EXPECT_EQ(path.find(".."), std::string::npos) << url;
    }
}

TEST_F(ImageCacheTest, WritesKilledBeforeTheirRenameAreClearedOnFirstUse) {
    const std::string url = peer_->baseUrl() + "/cards/kept.png";
    const std::string name = engine::base64::encodeUrlSafe(url);
    std::filesystem::create_directories(imagesDir());
    const auto plant = [&](const std::string& file, std::size_t bytes) {
        std::ofstream(imagesDir() + "/" + file, std::ios::binary) << std::string(bytes, 'p');
    };
    plant(name, 16);                            // a finished picture
    plant("." + name + ".tmp-a1B2c3", 2 << 20); // its next write, killed
    plant(".sha256.0f0f.tmp-XyZ987", 1 << 20);  // another picture's
    plant("notes.tmp-abcdef", 4);               // not an atomic write's temporary
    bool synchronous = false;
    const auto got = download(url, &synchronous);
    EXPECT_TRUE(synchronous) << "the finished picture is still the cache's";
    EXPECT_EQ(got.second, imagesDir() + "/" + name);
    // A set, because directory iteration has no fixed order.
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(imagesDir())) {
        left.insert(entry.path().filename().string());
    }
    // Both names with a leading dot and ".tmp-" are gone, whether they belonged to this picture or
    // another. "notes.tmp-abcdef" lacks the dot and stays.
    EXPECT_EQ(left, (std::set<std::string>{name, "notes.tmp-abcdef"}));
}

class PromoTest : public ServerFixture {
  protected:
    // Expects success whatever the peer answers, so the tests tell a useful answer from a useless
    // one by the Store's fields.
    void fetch() {
        int calls = 0;
        Server::getServer()->promoInfo([&](bool ok) {
            EXPECT_TRUE(ok);
            ++calls;
        });
        ASSERT_TRUE(testpeer::pumpUntil([&] { return calls > 0; }));
        EXPECT_EQ(calls, 1);
    }
    void preset() {
        Store* s = Store::getStore();
        s->promoAppName = "A";
        s->promoDownloadUrl = "D";
        s->promoImage = "I";
        s->promoAdImage = "AD";
    }
    static std::string fields() {
        const Store* s = Store::getStore();
        return s->promoAppName + "|" + s->promoDownloadUrl + "|" + s->promoImage + "|" + s->promoAdImage;
    }
};

TEST_F(PromoTest, RequestAndAnswer) {
    preset();
    peer_->answer("/downloadconfig", R"({"adImage":"http://h/ad.png"})");
    fetch();
    EXPECT_EQ(fields(), "A|D|I|http://h/ad.png") << "only adImage changes";
    const auto r = peer_->received().at(0);
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.query, "app=&platform=0&udid=&version=") << "fixed order; no platform side in tests";
    EXPECT_EQ(logs_.at(0),
              "API: " + peer_->baseUrl() + "/downloadconfig?app=&platform=0&udid=<redacted>&version=");
    EXPECT_EQ(logs_.at(1), "response json: \n{\"adImage\":\"http://h/ad.png\"}");

    peer_->answer(
        "/downloadconfig",
        R"({"appName":"Other","downloadUrl":"http://d","promotionalImage":"http://p","adImage":"http://a"})");
    fetch();
    EXPECT_EQ(fields(), "Other|http://d|http://p|http://a");
}

TEST_F(PromoTest, TheDeviceIdentifierIsSentButNeverLogged) {
    using Platform = testing_support::ScriptedPlatform;
    ASSERT_TRUE(Platform::start());
    // The space and the ampersand need escaping: they must arrive as %20 and %26, since a bare &
    // would end the udid parameter early.
    Platform::answer("getUDID", "device 42&x");
    peer_->answer("/downloadconfig", "{}");
    fetch();
    // The scripted answer is set through a static call and not through the fixture, so it is
    // emptied again for tests such as RequestAndAnswer, which expects a blank udid.
    Platform::answer("getUDID", "");
    EXPECT_NE(peer_->received().at(0).query.find("udid=device%2042%26x&"), std::string::npos);
    // "device" is spelled the same before and after URL escaping, so this one search catches both
    // forms.
    for (const auto& line : logs_) {
        EXPECT_EQ(line.find("device"), std::string::npos) << line;
    }
    EXPECT_NE(logs_.at(0).find("udid=<redacted>&"), std::string::npos) << logs_.at(0);
}

TEST_F(PromoTest, NothingReadStillReportsSuccess) {
    // In turn: text that isn't JSON, an array in place of an object, a value of the wrong type,
    // and an empty body.
    for (const char* answer : {"not json", "[\"adImage\"]", R"({"adImage":5})", ""}) {
        SCOPED_TRACE(answer);
        preset();
        logs_.clear();
        peer_->answer("/downloadconfig", answer);
        fetch();
        EXPECT_EQ(fields(), "A|D|I|AD");
    }
    preset();
    logs_.clear();
    pointAt("http://127.0.0.1:1");
    fetch();
    EXPECT_EQ(fields(), "A|D|I|AD");
    EXPECT_EQ(logs_.back(), "response json: \nnull");
}

} // namespace
