#include "bridge/Bridge.h"
#include "engine/base/MainQueue.h"
#include "engine/platform/Jvm.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

using qn::Bridge;

// Runs in a child process of its own (a re-executed copy of this program running only this test), so
// the bridge is created there without the JVM the other tests start. Exits 0 when every check held.
[[noreturn]] void checkBridgeWithoutPlatform() {
    std::string failures;
    auto check = [&](bool held, const char* what) {
        if (!held) {
            failures += std::string(what) + "; ";
        }
    };
    check(!engine::Jvm::isRunning(), "no JVM in the child");
    Bridge* bridge = Bridge::getInstance();
    check(bridge->appName.empty() && bridge->version.empty() && bridge->bundleVersion.empty(),
          "strings empty");
    check(bridge->getUDID().empty(), "udid empty");
    check(bridge->getIMSI().empty() && bridge->getCountryCode().empty() && bridge->getLocation().empty(),
          "queries empty");
    check(!bridge->isRoot() && !bridge->isVPN(), "flags false");
    bridge->print("nowhere");
    bridge->report("GameLaunch", "");
    bridge->openUrl("https://example.org");

    int completions = 0;
    bridge->login(Bridge::LoginWith::Google, [&](bool, const std::string&) { ++completions; });
    bridge->login(Bridge::LoginWith::Google, [&](bool, const std::string&) { ++completions; });
    bridge->showAd(Bridge::AdMode::RewardedVideo, "", [&](bool, Bridge::AdReason) { ++completions; });
    bridge->showAd(Bridge::AdMode::RewardedVideo, "", [&](bool, Bridge::AdReason) { ++completions; });
    bridge->shareText("a", "b", [&](bool) { ++completions; });
    bridge->shareText("a", "b", [&](bool) { ++completions; });
    // A result arriving anyway finds nothing pending: the dropped requests never stored a completion.
    bridge->loginDidFinish(1, true, "{}");
    bridge->adDidFinish(true, 0);
    bridge->shareDidFinish(true);
    engine::MainQueue::shared().drain();
    check(completions == 0, "no completion called");

    // Callbacks are native and work without a platform.
    int presses = 0;
    bridge->setBackButtonDidTapCallback([&] { ++presses; });
    bridge->backButtonDidTap();
    check(presses == 1, "back-button callback");

    if (!failures.empty()) {
        std::fprintf(stderr, "failed: %s\n", failures.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    std::_Exit(0);
}

TEST(BridgeWithoutPlatform, QueriesAnswerEmptyOrFalseAndRequestsAreDroppedUncompleted) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(checkBridgeWithoutPlatform(), ::testing::ExitedWithCode(0), "");
}

TEST(BridgeWithoutPlatform, ExitEndsTheProcessAtOnceWithStatusZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Bridge::getInstance()->exit();
            std::fprintf(stderr, "still running\n");
        },
        ::testing::ExitedWithCode(0), "^$");
}

} // namespace
