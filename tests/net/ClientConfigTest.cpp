/*
 * Checks how ClientConfig gets its values: from the committed resource file through load(), and
 * from JSON text through merge(). Members that a merge does not name keep what they had, an
 * unknown name is passed over, and a bad value makes merge() return false with a message and leave
 * the object as it was. The two tests use separate ClientConfig objects.
 */
#include "net/ClientConfig.h"

#include <engine/storage/FileUtils.h>
#include <gtest/gtest.h>

namespace {

TEST(ClientConfigTest, CommittedDefaults) {
    engine::FileUtils::shared().setSearchPaths({std::string(SLICE_SOURCE_DIR) + "/resources/res"});
    ClientConfig config;
    ASSERT_TRUE(config.load());
    EXPECT_EQ(config.apiBaseUrl, "http://127.0.0.1:7000");
    EXPECT_EQ(config.promoBaseUrl, "http://127.0.0.1:10003");
    EXPECT_EQ(config.shareBaseUrl, "http://127.0.0.1:7000/share/");
    EXPECT_EQ(config.publicKey, "");
    EXPECT_EQ(config.guestProof(), "slicespin-guest:dev-7f3a91");
    EXPECT_EQ(config.aesFiller, 'x');
    EXPECT_TRUE(config.loaded());
}

TEST(ClientConfigTest, OverridesAndRefusals) {
    // load() is not called on this object, so the promoBaseUrl checked below is the value it was
    // constructed with.
    ClientConfig config;
    ASSERT_TRUE(config.merge(R"({"apiBaseUrl":"https://api.example.test/","aesFiller":"#","unknown":1})"));
    EXPECT_EQ(config.apiBaseUrl, "https://api.example.test") << "paths are appended, so no trailing slash";
    EXPECT_EQ(config.aesFiller, '#');
    EXPECT_EQ(config.promoBaseUrl, "http://127.0.0.1:10003") << "members not given keep their value";

    struct Case {
        const char* text;
        const char* error;
    };
    const Case refused[] = {
        {"[1]", "the configuration is not a JSON object"},
        {"{", "the configuration is not a JSON object"},
        {R"({"publicKey":5})", "\"publicKey\" must be a string"},
        {R"({"apiBaseUrl":"ftp://x"})", "\"apiBaseUrl\" must be an http:// or https:// URL"},
        {R"({"aesFiller":"xy"})", "\"aesFiller\" must be a string of one character"},
        {R"({"aesFiller":""})", "\"aesFiller\" must be a string of one character"},
        {R"({"guestProofHead":"a","shareBaseUrl":null})", "\"shareBaseUrl\" must be a string"},
    };
    for (const auto& c : refused) {
        std::string error;
        EXPECT_FALSE(config.merge(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(config.apiBaseUrl, "https://api.example.test") << "a refused file changes nothing";
    // The last case pairs a valid guestProofHead "a" with a null shareBaseUrl. The member is still
    // empty, so merge() must check the whole text before it assigns anything.
    EXPECT_EQ(config.guestProofHead, "");
    std::string error;
    EXPECT_FALSE(config.mergeFile("/nonexistent/config.json", &error));
    EXPECT_EQ(error, "cannot read /nonexistent/config.json");
}

} // namespace
