/*
 * Checks how a click event is named, sent and passed on to the platform. The requests go to no
 * network: a lambda put into the shared Server records each one and answers it on the spot, and
 * the main queue is then drained by hand so that follow-up work runs inside the test. Config, user
 * and server are shared objects, so each sending test sets what it needs first and takes its
 * lambda out again before the locals it refers to are gone.
 */
#include "analytics/FruitReport.h"

#include "../net/TestKey.h"
#include "JvmSanitizerOptions.h"
#include "ScriptedPlatform.h"
#include "model/User.h"
#include "net/ClientConfig.h"
#include "net/Server.h"

#include <engine/base/Base64.h>
#include <engine/base/MainQueue.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

TEST(FruitReportTest, ThirtyFiveNamesInOrder) {
    const char* expected[] = {"login_fb_click",
                              "login_google_click",
                              "daily_check_collect_click",
                              "daily_check_ad_click",
                              "spin_btn_click",
                              "spin_start_click",
                              "spin_ad_click",
                              "invite_btn_click",
                              "invite_copy_click",
                              "invite_share_click",
                              "invite_list_click",
                              "invite_submit_click",
                              "shop_btn_click",
                              "weapon_btn_click",
                              "weapon_one_get_click",
                              "weapon_one_ad_click",
                              "weapon_two_get_click",
                              "settings_btn_click",
                              "settings_system_feedback_click",
                              "settings_system_feedback_submit_click",
                              "settings_system_rate_click",
                              "game_triple_click",
                              "game_over_ad_click",
                              "game_over_retry_click",
                              "game_over_back_click",
                              "game_reward_ad_click",
                              "game_reward_collect_click",
                              "game_reward_back_click",
                              "game_revival_ad_click",
                              "game_revival_no_click",
                              "game_backhome_click",
                              "quit_yes_click",
                              "quit_no_click",
                              "backhome_yes_click",
                              "backhome_no_click"};
    const auto all = FruitReport::getReport()->all();
    // A wrong count must stop the test here, since the loop could otherwise read past the end of
    // expected.
    ASSERT_EQ(all.size(), std::size(expected));
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->name(), expected[i]) << i;
    }
    // Addresses are compared: all() must point at the report's own members, not at copies, with
    // spin_btn_click fifth and so at index 4.
    EXPECT_EQ(&FruitReport::getReport()->spinBtnClick, all[4]);
    EXPECT_EQ(FruitReport::getReport(), FruitReport::getReport());
}

// One report is one "/app/event" request with the event's name; a lost one is not retried.
TEST(FruitReportTest, ReportPostsOneEvent) {
    ASSERT_TRUE(ClientConfig::shared().merge(R"({"apiBaseUrl":"http://127.0.0.1:1","aesFiller":"x"})"));
    User::getUser()->publicKey = "";
    std::vector<Server::OutgoingRequest> sent;
    Server::getServer()->setTransportForTesting(
        [&](const Server::OutgoingRequest& r, Server::TransportDone done) {
            sent.push_back(r);
            done(false, -1, ""); // offline
        });
    FruitReport::getReport()->spinBtnClick.report();
    // Several rounds, so that a retry queued by the failed answer would get its turn and show up
    // as a second entry in sent.
    for (int i = 0; i < 5; ++i) {
        engine::MainQueue::shared().drain();
    }
    Server::getServer()->setTransportForTesting(nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].url, "http://127.0.0.1:1/app/event");
    const json env = json::parse(sent[0].body);
    // The key comes from the envelope itself: ts loses its last three characters and is filled up
    // to 16 with the configured aesFiller. A ts of 1234567890123 gives 1234567890xxxxxx.
    std::string key = env["ts"].get<std::string>();
    key = key.substr(0, key.size() - 3);
    key.resize(16, 'x');
    const auto text =
        testkey::aesDecrypt(key, engine::base64::decode(env["cipher"].get<std::string>()).value());
    ASSERT_TRUE(text);
    // Compared as text, so the order of the fields and the absence of spaces count too.
    EXPECT_EQ(*text, R"({"data":{"content":"","eventCode":"spin_btn_click"}})");
}

// The platform's analytics calls among everything the platform class saw (log lines, device id, ...).
std::string reports(const std::string& calls) {
    std::string out;
    std::size_t start = 0;
    while (start < calls.size()) {
        // The last line may have no newline: find then gives npos, min turns that into the length,
        // and start lands one past it, which ends the loop. For the single line "report b|" end is
        // 9, start becomes 10, and the result is that line plus a newline.
        const std::size_t end = std::min(calls.find('\n', start), calls.size());
        if (calls.compare(start, 7, "report ") == 0) {
            out += calls.substr(start, end - start) + "\n";
        }
        start = end + 1;
    }
    return out;
}

// An event goes first to the game server, then to the platform's analytics, under the same name.
TEST(FruitReportTest, ReportGoesToTheServerThenToThePlatform) {
    using Platform = testing_support::ScriptedPlatform;
    ASSERT_TRUE(Platform::start());
    ASSERT_TRUE(ClientConfig::shared().merge(R"({"apiBaseUrl":"http://127.0.0.1:1","aesFiller":"x"})"));
    User::getUser()->publicKey = "";
    Platform::takeCalls();
    std::vector<std::string> urls;
    std::string platformAtSend = "not sent";
    Server::getServer()->setTransportForTesting(
        [&](const Server::OutgoingRequest& r, Server::TransportDone done) {
            urls.push_back(r.url);
            // Taking the calls at the moment of sending splits the log in two: what came before
            // the request lands here, what comes after is left for the last check.
            platformAtSend = Platform::takeCalls();
            done(true, 200, R"({"errno":0})");
        });
    FruitReport::getReport()->inviteShareClick.report();
    for (int i = 0; i < 5; ++i) {
        engine::MainQueue::shared().drain();
    }
    Server::getServer()->setTransportForTesting(nullptr);
    // Also proves that the lambda ran: had it not, platformAtSend would still be "not sent", which
    // reports() reduces to the empty string expected next.
    EXPECT_EQ(urls, std::vector<std::string>{"http://127.0.0.1:1/app/event"});
    EXPECT_EQ(reports(platformAtSend), "") << "the server request is made before the platform report";
    EXPECT_EQ(reports(Platform::takeCalls()), "report invite_share_click|\n");
}

} // namespace
