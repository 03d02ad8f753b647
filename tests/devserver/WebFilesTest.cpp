// The web build's files as the server hands them out: which may be kept for good by a browser (the
// program's files named by their content's hash) and which are looked at again on every visit (the page,
// the build's manifest, the service worker), and that compression keeps the bytes.
#include "WebFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <zlib.h>

namespace devserver {
namespace {

namespace fs = std::filesystem;

class WebFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("slicespin-webfiles-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    void put(const std::string& name, const std::string& body) {
        std::ofstream(root / name, std::ios::binary) << body;
    }
    fs::path root;
};

TEST_F(WebFilesTest, OnlyContentHashedNamesAreKeptForGood) {
    const struct {
        const char* name;
        bool immutable;
    } cases[] = {
        {"slicespin-799fc297dc36.js", true},
        {"slicespin-214eb7ff7072.wasm", true},
        {"slicespin-3f93257ecc4a.data", true},
        {"index.html", false},
        {"page.js", false},
        {"build.js", false},
        {"sw.js", false},
        {"icon-192.png", false},         // a number, not a hash of eight or more digits
        {"slicespin-1234567.js", false}, // seven
    };
    for (const auto& c : cases) {
        put(c.name, "x");
        const auto file = WebFiles(root.string()).find(c.name);
        ASSERT_TRUE(file.has_value()) << c.name;
        EXPECT_EQ(file->cacheControl, c.immutable ? "public, max-age=31536000, immutable" : "no-cache")
            << c.name;
    }
    put("index.html", "page");
    EXPECT_EQ(WebFiles(root.string()).find("")->cacheControl, "no-cache");
}

TEST_F(WebFilesTest, CompressedBodyInflatesToTheFile) {
    std::string body;
    for (int i = 0; i < 4000; ++i) {
        body += "wasm" + std::to_string(i % 97);
    }
    put("slicespin-0123456789ab.wasm", body);
    WebFiles files(root.string());
    const auto packed = files.find("slicespin-0123456789ab.wasm", true);
    ASSERT_TRUE(packed && packed->gzip);
    EXPECT_EQ(packed->contentType, "application/wasm");
    EXPECT_LT(packed->body.size(), body.size());
    std::string out(body.size() + 16, '\0');
    z_stream z{};
    ASSERT_EQ(inflateInit2(&z, 15 + 16), Z_OK);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed->body.data()));
    z.avail_in = static_cast<uInt>(packed->body.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    inflateEnd(&z);
    EXPECT_EQ(out, body);
    EXPECT_FALSE(files.find("slicespin-0123456789ab.wasm", false)->gzip);
}

// A request path reaches the folder only as plain names below it: anything that could climb out of it,
// name it absolutely or carry an encoding left after the server decoded the path is refused, and a link
// inside the folder that leads out of it is not followed.
TEST_F(WebFilesTest, PathsThatCouldLeaveTheFolderAreRefused) {
    put("index.html", "<html></html>");
    fs::create_directories(root / "sub");
    put("sub/page.css", "body{}");
    const fs::path outside = root.parent_path() / (root.filename().string() + "-outside.txt");
    std::ofstream(outside) << "secret";
    fs::create_symlink(outside, root / "leak.txt");
    WebFiles files(root.string());

    for (const std::string path : {"", "index.html", "sub/page.css"}) {
        EXPECT_TRUE(files.find(path).has_value()) << path;
    }
    for (const std::string path :
         {"../index.html", "sub/../index.html", "./index.html", "/etc/passwd", "sub//page.css", "..",
          "%2e%2e/index.html", "sub%2fpage.css", "sub\\page.css", "index.html\n", "c:/index.html", "leak.txt",
          "missing.js", "sub"}) {
        EXPECT_FALSE(files.find(path).has_value()) << path;
    }
    fs::remove(outside);
}

} // namespace
} // namespace devserver
