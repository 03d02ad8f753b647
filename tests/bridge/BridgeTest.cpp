/*
 * Drives qn::Bridge against a scripted platform class on a real JVM. Calls go out through the
 * bridge and are logged as text, which takeCalls returns and empties; results come back through
 * the send functions and reach the completion pending for that kind of request. Logins,
 * advertisements and shares each hold one pending completion, so a newer request finishes the
 * older one first. The bridge outlives each test while completions capture test locals by
 * reference, so every request must be completed, and every callback removed, before its test
 * returns.
 */
#include "bridge/Bridge.h"

#include "ScriptedPlatform.h"
#include "engine/base/MainQueue.h"

#include <gtest/gtest.h>
#include <thread>
#include <utility>
#include <vector>

namespace {

using qn::Bridge;
using Platform = testing_support::ScriptedPlatform;

// Every test here talks to the scripted platform class on the process's one JVM, and leaves nothing
// pending behind it.
class BridgeOnJvm : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed start ends SetUp here and GoogleTest then skips the test body, so bridge is not
        // used while null.
        ASSERT_TRUE(Platform::start());
        bridge = Bridge::getInstance();
        Platform::takeCalls();
    }
    Bridge* bridge = nullptr;
};

// Keeps the reason as a plain int, so that a whole result can be compared at once with the numbers
// the platform sent.
struct AdResult {
    bool success;
    int reason;
    bool operator==(const AdResult&) const = default;
};

TEST_F(BridgeOnJvm, CreationReadsTheThreeStringsThenInstallsThePlatform) {
    // ScriptedPlatform::start saved this log right after creating the bridge, so the check holds
    // whichever test runs first.
    EXPECT_EQ(Platform::creationCalls(),
              "getAppName\ngetVersion\ngetBundleVersion\nandroid_platform_install");
    EXPECT_EQ(bridge->appName, "Slice Spin Test");
    EXPECT_EQ(bridge->version, "2.3.4");
    EXPECT_EQ(bridge->bundleVersion, "234");
}

TEST_F(BridgeOnJvm, QueriesCarryTextOutsideAsciiBothWays) {
    // The emoji takes four bytes in UTF-8, but JNI's modified UTF-8 writes it as two three-byte
    // surrogates. A bridge using the plain JNI string functions would therefore not return the
    // same bytes.
    const std::string udid = "d\xC3\xA9vice-\xF0\x9F\x98\x80"; // "dévice-😀"
    Platform::answer("getUDID", udid);
    Platform::answer("getCountryCode", "BR");
    Platform::answer("isRoot", "true");
    EXPECT_EQ(bridge->getUDID(), udid);
    EXPECT_EQ(bridge->getCountryCode(), "BR");
    EXPECT_TRUE(bridge->isRoot());
    EXPECT_FALSE(bridge->isVPN());
    bridge->report("Wheel\xE2\x86\x92Spin", udid);
    EXPECT_EQ(Platform::takeCalls(),
              "getUDID\ngetCountryCode\nisRoot\nisVPN\nreport Wheel\xE2\x86\x92Spin|" + udid);
}

TEST_F(BridgeOnJvm, ARaisingPlatformMethodYieldsEmptyOrFalseAndLeavesTheBridgeUsable) {
    // Both answers differ from the fallback values, so the empty text and the false below come
    // from the raised exceptions and not from a missing answer.
    Platform::answer("getIMSI", "208-01");
    Platform::answer("isVPN", "true");
    Platform::throwFrom("getIMSI");
    EXPECT_EQ(bridge->getIMSI(), "");
    Platform::throwFrom("isVPN");
    EXPECT_FALSE(bridge->isVPN());
    Platform::throwFrom("");
    // The answers set at the start come through again, which shows that no Java exception stayed
    // pending on this thread.
    EXPECT_EQ(bridge->getIMSI(), "208-01");
    EXPECT_TRUE(bridge->isVPN());
}

TEST_F(BridgeOnJvm, CommandsReachTheirPlatformMethods) {
    // 0.5 has an exact binary form, so the logged text does not depend on rounding.
    bridge->vibrate(0.5f);
    bridge->print("API: http://127.0.0.1:7000/login");
    bridge->goApplicationMarket("");
    bridge->goSetting();
    bridge->goRate();
    bridge->copyText("K7Q2");
    bridge->report("GameLaunch", "");
    bridge->openUrl("https://example.org/a?b=c");
    bridge->setAdUserId("u42");
    bridge->hideBanner("home");
    // A log line is the method name, a space and the arguments joined by '|'. An empty argument
    // keeps its separator, hence "report GameLaunch|", and the last line has no newline.
    EXPECT_EQ(Platform::takeCalls(), "vibrate 0.5\n"
                                     "android_print API: http://127.0.0.1:7000/login\n"
                                     "goApplicationMarket \n"
                                     "goSetting\n"
                                     "goRate\n"
                                     "copyText K7Q2\n"
                                     "report GameLaunch|\n"
                                     "openUrl https://example.org/a?b=c\n"
                                     "setAdUserId u42\n"
                                     "hideBanner home");
    EXPECT_EQ(bridge->helloWorld(), "hello world");
    EXPECT_FALSE(bridge->isDebug());
}

TEST_F(BridgeOnJvm, OnlyWebLinksReachThePlatform) {
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme may be in capitals and a one-letter host is enough, but an empty host or a space
    // inside the host is refused, as is every other scheme listed.
    for (const Case& c :
         {Case{"https://example.org/app", true}, Case{"HTTP://127.0.0.1:10003/download", true},
          Case{"http://h", true}, Case{"file:///etc/passwd", false}, Case{"intent://scan#Intent;end", false},
          Case{"javascript:alert(1)", false}, Case{"http:///no-host", false},
          Case{"https://exa mple.org", false}, Case{"--help", false}, Case{"", false}}) {
        EXPECT_EQ(Bridge::isWebLink(c.url), c.opens) << c.url;
        // Empties the log, so what is read after openUrl comes from this address alone.
        Platform::takeCalls();
        bridge->openUrl(c.url);
        EXPECT_EQ(Platform::takeCalls(), c.opens ? std::string("openUrl ") + c.url : "") << c.url;
    }
}

TEST_F(BridgeOnJvm, ASecondAdvertisementCompletesTheFirstAsReplacedBeforeItIsShown) {
    std::vector<std::pair<char, AdResult>> results;
    std::string callsSeenByFirst;
    bridge->showAd(Bridge::AdMode::RewardedVideo, "", [&](bool ok, Bridge::AdReason reason) {
        results.push_back({'A', {ok, static_cast<int>(reason)}});
        // Reading the log inside the completion fixes the order of events: it holds "showAd 1|"
        // but not yet the second call. It also empties the log, so only "showAd 3|Tapjoy" is left
        // for the later check.
        callsSeenByFirst = Platform::takeCalls();
    });
    bridge->showAd(Bridge::AdMode::Offerwall, "Tapjoy", [&](bool ok, Bridge::AdReason reason) {
        results.push_back({'B', {ok, static_cast<int>(reason)}});
    });
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], (std::pair<char, AdResult>{'A', {false, 1}}));
    EXPECT_EQ(callsSeenByFirst, "showAd 1|")
        << "the second advertisement is shown only after the first completed";
    EXPECT_EQ(Platform::takeCalls(), "showAd 3|Tapjoy");

    Platform::sendAd(true, 0);
    Platform::sendAd(true, 0); // nothing pending any more: ignored
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1], (std::pair<char, AdResult>{'B', {true, 0}}));
}

TEST_F(BridgeOnJvm, ASecondLoginCancelsTheFirstAndResultsForAnotherProviderAreIgnored) {
    std::vector<std::string> results;
    bridge->login(Bridge::LoginWith::Google, [&](bool ok, const std::string& text) {
        results.push_back(std::string("A ") + (ok ? "ok " : "no ") + text);
    });
    bridge->login(Bridge::LoginWith::Facebook, [&](bool ok, const std::string& text) {
        results.push_back(std::string("B ") + (ok ? "ok " : "no ") + text);
    });
    EXPECT_EQ(Platform::takeCalls(), "login 1\nlogin 2");
    // No result has been sent yet: the second login call itself completed the first one with
    // "cancel".
    ASSERT_EQ(results, std::vector<std::string>{"A no cancel"});

    // Provider 1 does not match the pending login for provider 2. That login must survive this, as
    // the result sent for provider 2 below still has to reach it.
    Platform::sendLogin(1, true, "{\"name\":\"late google\"}");
    EXPECT_EQ(results.size(), 1u) << "a result for another provider changes nothing";

    const std::string account =
        "{\"name\":\"Ana \xF0\x9F\x8D\x89\",\"accessToken\":\"t\",\"expirationTimestamp\":1}";
    Platform::sendLogin(2, true, account);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1], "B ok " + account);
    Platform::sendLogin(2, false, "again");
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(BridgeOnJvm, ShareIsReplacedAndCompletedOnce) {
    std::vector<std::string> results;
    bridge->shareText("Join me", "", [&](bool ok) { results.push_back(ok ? "A ok" : "A no"); });
    bridge->shareText("Join me", "http://127.0.0.1:7000/share/u1",
                      [&](bool ok) { results.push_back(ok ? "B ok" : "B no"); });
    // A share result names no request, so it goes to the pending one. A already got false when B
    // replaced it, so true reaches B and the second result finds nothing.
    Platform::sendShare(true);
    Platform::sendShare(false);
    EXPECT_EQ(results, (std::vector<std::string>{"A no", "B ok"}));
    EXPECT_EQ(Platform::takeCalls(), "shareText Join me|\nshareText Join me|http://127.0.0.1:7000/share/u1");
}

TEST_F(BridgeOnJvm, ResultsWithNothingPendingAreIgnored) {
    Platform::sendAd(true, 0);
    Platform::sendShare(true);
    Platform::sendLogin(1, true, "{}");
    // A request made afterwards is not answered by those stale results.
    int calls = 0;
    // Had the bridge kept the earlier advertisement result, calls would already be 1 when showAd
    // returns.
    bridge->showAd(Bridge::AdMode::Interstitial, "", [&](bool, Bridge::AdReason) { ++calls; });
    EXPECT_EQ(calls, 0);
    Platform::sendAd(false, 5);
    EXPECT_EQ(calls, 1);
}

TEST_F(BridgeOnJvm, ALoginAnsweredDuringThePlatformCallReachesItsCompletion) {
    const std::string text = "{\"name\":\"quick\"}";
    // The platform now answers from inside the login call. The bridge must store the completion
    // before calling the platform, or this result would find nothing pending and be lost.
    Platform::replyToLoginAtOnce(&text);
    std::string got;
    bridge->login(Bridge::LoginWith::Google,
                  [&](bool ok, const std::string& t) { got = (ok ? "ok " : "no ") + t; });
    // The scripted class is shared by all tests, so the immediate reply is switched off again
    // before others log in.
    Platform::replyToLoginAtOnce(nullptr);
    EXPECT_EQ(got, "ok " + text);
}

TEST_F(BridgeOnJvm, ARequestStartedFromACompletionStaysPending) {
    std::vector<std::string> order;
    // The first result's completion asks again at once (a retry): that retry must stay pending.
    bridge->login(Bridge::LoginWith::Google, [&](bool, const std::string& text) {
        order.push_back("first " + text);
        // This runs inside the first completion, so the pending slot must be emptied before that
        // completion is called. Clearing it afterwards would wipe out the retry, and the second
        // sendLogin would add nothing.
        bridge->login(Bridge::LoginWith::Google,
                      [&](bool, const std::string& again) { order.push_back("retry " + again); });
    });
    Platform::sendLogin(1, false, "declined");
    Platform::sendLogin(1, true, "{}");
    EXPECT_EQ(order, (std::vector<std::string>{"first declined", "retry {}"}));

    // A replaced completion that itself asks again: its request is replaced too, and each completion
    // runs exactly once.
    order.clear();
    // Lets A ask again only once, so an unwanted second run would show up as an extra "A 01"
    // instead of starting more requests.
    bool retried = false;
    bridge->showAd(Bridge::AdMode::RewardedVideo, "", [&](bool ok, Bridge::AdReason reason) {
        order.push_back("A " + std::to_string(ok) + std::to_string(static_cast<int>(reason)));
        if (!retried) {
            retried = true;
            bridge->showAd(Bridge::AdMode::RewardedVideo, "", [&](bool ok2, Bridge::AdReason r2) {
                order.push_back("A-retry " + std::to_string(ok2) + std::to_string(static_cast<int>(r2)));
            });
        }
    });
    // Showing B completes A with false and reason 1, logged as "A 01". A then starts its retry,
    // which must be completed the same way before B can wait, giving "A-retry 01". The result sent
    // below is true with reason 0, so B logs "B 10".
    bridge->showAd(Bridge::AdMode::Interstitial, "", [&](bool ok, Bridge::AdReason reason) {
        order.push_back("B " + std::to_string(ok) + std::to_string(static_cast<int>(reason)));
    });
    Platform::sendAd(true, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"A 01", "A-retry 01", "B 10"}));
    Platform::takeCalls();
}

TEST_F(BridgeOnJvm, ResultsFromAPlatformThreadArriveOnTheMainThreadAtTheNextDrain) {
    // Runs whatever is still queued, so that the count of 1 checked below belongs to this test's
    // result alone.
    engine::MainQueue::shared().drain();
    std::thread::id ranOn;
    // The worker sends true and 7, so a result still at false and -1 shows that the completion has
    // not run.
    AdResult got{false, -1};
    bridge->showAd(Bridge::AdMode::RewardedVideo, "", [&](bool ok, Bridge::AdReason reason) {
        ranOn = std::this_thread::get_id();
        got = {ok, static_cast<int>(reason)};
    });
    Platform::sendAdFromWorker(true, 7);
    EXPECT_EQ(got, (AdResult{false, -1})) << "not run on the platform's thread";
    EXPECT_EQ(engine::MainQueue::shared().drain(), 1u);
    EXPECT_EQ(got, (AdResult{true, 7}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    std::string text;
    bridge->login(Bridge::LoginWith::Facebook, [&](bool, const std::string& t) { text = t; });
    Platform::sendLoginFromWorker(2, true, "{\"email\":\"a@b\"}");
    engine::MainQueue::shared().drain();
    EXPECT_EQ(text, "{\"email\":\"a@b\"}");
}

TEST_F(BridgeOnJvm, NetworkAndBackButtonReportsReachTheLastInstalledCallback) {
    std::vector<int> statuses;
    int first = 0;
    int backPresses = 0;
    bridge->setNetworkStatusDidUpdateCallback([&](Bridge::NetworkStatus) { ++first; });
    // Installing a callback replaces the previous one instead of adding to it, so first stays 0.
    bridge->setNetworkStatusDidUpdateCallback(
        [&](Bridge::NetworkStatus s) { statuses.push_back(static_cast<int>(s)); });
    bridge->setBackButtonDidTapCallback([&] { ++backPresses; });
    Platform::sendNetworkStatus(0);
    Platform::sendNetworkStatus(3);
    Platform::sendBackButton();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(statuses, (std::vector<int>{0, 3}));
    EXPECT_EQ(backPresses, 1);

    // Both callbacks refer to locals of this test, so they must be removed before it returns.
    bridge->setBackButtonDidTapCallback(nullptr);
    bridge->setNetworkStatusDidUpdateCallback(nullptr);
    Platform::sendBackButton(); // empty slot: ignored
    Platform::sendNetworkStatus(1);
    EXPECT_EQ(backPresses, 1);
}

} // namespace
