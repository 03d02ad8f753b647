/*
 * Carries calls between the game and the platform class in both directions. Outgoing calls name a
 * platform method together with its JNI signature; incoming events run a callback set beforehand.
 * Login, share and advert requests span both directions: each kind has one pending slot, filled
 * before the platform is called and emptied by the matching DidFinish method before the completion
 * runs.
 */
#include "bridge/Bridge.h"

#include "bridge/PlatformClass.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace qn {

// Stays null until the constructor has returned, so a reader on another thread sees either no
// bridge or a fully built one. Platform calls made during construction therefore still find null
// here.
std::atomic<Bridge*> gBridgeReady{nullptr};

namespace {

// JNI descriptors list the parameter types in brackets and then the result, V meaning none. They
// have to match the platform method exactly, and the argument lists below follow the same order.
constexpr const char* kVoid = "()V";
constexpr const char* kString = "(Ljava/lang/String;)V";

} // namespace

struct Bridge::Facts {
    std::string appName, version, bundleVersion;
};

Bridge* Bridge::getInstance() {
    // The first call builds the bridge, and later calls get the same pointer. It is never deleted,
    // so it can still be used while the process shuts down.
    static Bridge* instance = [] {
        auto* bridge = new Bridge();
        gBridgeReady.store(bridge);
        return bridge;
    }();
    return instance;
}

// Delegating fixes the order: the lambda binds the entry points and fetches the three strings, and
// only then does the other constructor fill the members and start the platform's installation.
Bridge::Bridge()
    : Bridge([] {
          // The entry points are bound before the platform side is asked anything, so results it
          // reports during its installation find them.
          PlatformClass::registerNatives();
          return Facts{PlatformClass::callString("getAppName"), PlatformClass::callString("getVersion"),
                       PlatformClass::callString("getBundleVersion")};
      }()) {}

// The thread that makes the first getInstance call is recorded as the main thread, so that call
// has to come from there.
Bridge::Bridge(Facts facts)
    : appName(std::move(facts.appName)), version(std::move(facts.version)),
      bundleVersion(std::move(facts.bundleVersion)), mainThread_(std::this_thread::get_id()) {
    PlatformClass::callVoid("android_platform_install", kVoid);
}

// This and the queries after it ask the platform on every call, unlike the name and versions,
// which are fetched once at construction.
std::string Bridge::getUDID() const {
    return PlatformClass::callString("getUDID");
}
std::string Bridge::getIMSI() const {
    return PlatformClass::callString("getIMSI");
}
std::string Bridge::getCountryCode() const {
    return PlatformClass::callString("getCountryCode");
}
std::string Bridge::getLocation() const {
    return PlatformClass::callString("getLocation");
}
bool Bridge::isRoot() const {
    return PlatformClass::callBool("isRoot");
}
bool Bridge::isVPN() const {
    return PlatformClass::callBool("isVPN");
}

void Bridge::applicationDidStart() const {
    if (applicationDidStartCallback_) {
        applicationDidStartCallback_();
    }
}

// There is one slot for each event: a second callback replaces the first, and an empty function
// turns the event off.
void Bridge::setApplicationDidStartCallback(std::function<void()> callback) {
    applicationDidStartCallback_ = std::move(callback);
}

void Bridge::networkStatusDidUpdate(NetworkStatus status) const {
    if (networkStatusCallback_) {
        networkStatusCallback_(status);
    }
}

void Bridge::setNetworkStatusDidUpdateCallback(std::function<void(NetworkStatus)> callback) {
    networkStatusCallback_ = std::move(callback);
}

void Bridge::backButtonDidTap() const {
    if (backButtonCallback_) {
        backButtonCallback_();
    }
}

void Bridge::setBackButtonDidTapCallback(std::function<void()> callback) {
    backButtonCallback_ = std::move(callback);
}

void Bridge::vibrate(float seconds) const {
    PlatformClass::callVoid("vibrate", "(F)V", {seconds});
}
void Bridge::print(const std::string& text) const {
    PlatformClass::callVoid("android_print", kString, {text});
}
void Bridge::goApplicationMarket(const std::string& id) const {
    PlatformClass::callVoid("goApplicationMarket", kString, {id});
}
void Bridge::goSetting() const {
    PlatformClass::callVoid("goSetting", kVoid);
}
void Bridge::goRate() const {
    PlatformClass::callVoid("goRate", kVoid);
}
void Bridge::copyText(const std::string& text) const {
    PlatformClass::callVoid("copyText", kString, {text});
}
void Bridge::report(const std::string& event, const std::string& value) const {
    PlatformClass::callVoid("report", "(Ljava/lang/String;Ljava/lang/String;)V", {event, value});
}
void Bridge::openUrl(const std::string& url) const {
    PlatformClass::callVoid("openUrl", kString, {url});
}
void Bridge::setAdUserId(const std::string& id) const {
    PlatformClass::callVoid("setAdUserId", kString, {id});
}
void Bridge::hideBanner(const std::string& placement) const {
    PlatformClass::callVoid("hideBanner", kString, {placement});
}

void Bridge::exit() const {
    // Log lines already written stay readable; nothing else is flushed or saved.
    std::fflush(nullptr);
    // Ends the process without running static destructors or atexit handlers, so threads still at
    // work never meet destroyed globals.
    std::_Exit(0);
}

// In the three requests below a replaced completion is taken out of its slot before it is called, and
// the loop catches a completion that itself starts a new request of the same kind: every completion is
// called exactly once, and none is overwritten unanswered.

void Bridge::login(LoginWith with, LoginCompletion completion) {
    constexpr const char* kSignature = "(I)V";
    if (!PlatformClass::canCall("login", kSignature)) {
        return;
    }
    while (loginPending_) {
        loginPending_ = false;
        auto replaced = std::move(pendingLogin_);
        // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
        pendingLogin_ = nullptr;
        if (replaced) {
            replaced(false, "cancel");
        }
    }
    // The slot is filled before the platform is called, so a result reported during the call
    // itself already finds its completion.
    loginPending_ = true;
    pendingLoginWith_ = with;
    pendingLogin_ = std::move(completion);
    PlatformClass::callVoid("login", kSignature, {static_cast<int32_t>(with)});
}

// The answer must name the sign-in kind that is pending. If a Google login was replaced by a
// Facebook one, a late Google answer is dropped and the Facebook request goes on waiting.
void Bridge::loginDidFinish(int32_t with, bool success, const std::string& text) {
    if (!loginPending_ || with != static_cast<int32_t>(pendingLoginWith_)) {
        return;
    }
    // Cleared before the call, so a sign-in the completion starts stays pending.
    loginPending_ = false;
    auto completion = std::move(pendingLogin_);
    pendingLogin_ = nullptr;
    if (completion) {
        completion(success, text);
    }
}

void Bridge::shareText(const std::string& text, const std::string& link, ShareCompletion completion) {
    constexpr const char* kSignature = "(Ljava/lang/String;Ljava/lang/String;)V";
    if (!PlatformClass::canCall("shareText", kSignature)) {
        return;
    }
    while (sharePending_) {
        sharePending_ = false;
        auto replaced = std::move(pendingShare_);
        pendingShare_ = nullptr;
        if (replaced) {
            replaced(false);
        }
    }
    sharePending_ = true;
    pendingShare_ = std::move(completion);
    PlatformClass::callVoid("shareText", kSignature, {text, link});
}

// A share result carries no identity, so it settles whichever share is pending; with none pending
// it is ignored. Advert results work the same way, with a reason added.
void Bridge::shareDidFinish(bool success) {
    if (!sharePending_) {
        return;
    }
    sharePending_ = false;
    auto completion = std::move(pendingShare_);
    pendingShare_ = nullptr;
    if (completion) {
        completion(success);
    }
}

void Bridge::showAd(AdMode mode, const std::string& placement, AdCompletion completion) {
    constexpr const char* kSignature = "(ILjava/lang/String;)V";
    if (!PlatformClass::canCall("showAd", kSignature)) {
        return;
    }
    while (adPending_) {
        adPending_ = false;
        auto replaced = std::move(pendingAd_);
        pendingAd_ = nullptr;
        if (replaced) {
            replaced(false, AdReason::Replaced);
        }
    }
    adPending_ = true;
    pendingAd_ = std::move(completion);
    PlatformClass::callVoid("showAd", kSignature, {static_cast<int32_t>(mode), placement});
}

void Bridge::adDidFinish(bool success, int32_t reason) {
    if (!adPending_) {
        return;
    }
    adPending_ = false;
    auto completion = std::move(pendingAd_);
    pendingAd_ = nullptr;
    if (completion) {
        completion(success, static_cast<AdReason>(reason));
    }
}

} // namespace qn
