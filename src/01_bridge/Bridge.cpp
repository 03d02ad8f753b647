/*
 * Joins the game to the platform side: requests go out by method name and JNI signature through
 * PlatformClass, and results come back through the DidFinish and DidUpdate kind of methods. Simple
 * calls return at once or expect no answer. Login, sharing and advertisements store a completion
 * in a slot of their own before the platform is called, and the matching DidFinish method
 * completes it later. The single instance is made by the first getInstance(), which binds the
 * entry points, reads the application's facts and installs the platform side, in that order.
 */
#include "bridge/Bridge.h"

#include "bridge/PlatformClass.h"
#include "engine/base/Log.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace qn {

// Stays null until the constructor has returned. Code that may run during construction can test
// this instead of calling getInstance(), which would enter the initialisation of its static a
// second time.
std::atomic<Bridge*> gBridgeReady{nullptr};

namespace {

constexpr const char* kVoid = "()V";
constexpr const char* kString = "(Ljava/lang/String;)V";

} // namespace

// Carries the strings from the public constructor to the private one, so that they can be read
// after the entry points are bound and before the members are initialised.
struct Bridge::Facts {
    std::string appName, version, bundleVersion;
};

Bridge* Bridge::getInstance() {
    // The language runs this initialiser once, even with several threads calling. The object is
    // never deleted, so it stays usable while other statics are destroyed at exit.
    static Bridge* instance = [] {
        auto* bridge = new Bridge();
        gBridgeReady.store(bridge);
        return bridge;
    }();
    return instance;
}

Bridge::Bridge()
    : Bridge([] {
          // The entry points are bound before the platform side is asked anything, so results it
          // reports during its installation find them.
          PlatformClass::registerNatives();
          return Facts{PlatformClass::callString("getAppName"), PlatformClass::callString("getVersion"),
                       PlatformClass::callString("getBundleVersion")};
      }()) {}

Bridge::Bridge(Facts facts)
    : appName(std::move(facts.appName)), version(std::move(facts.version)),
      bundleVersion(std::move(facts.bundleVersion)), mainThread_(std::this_thread::get_id()) {
    // Done in the body, when all members are initialised, because the platform may report results
    // from inside this call. mainThread_ is by then the thread that made the first getInstance()
    // call.
    PlatformClass::callVoid("android_platform_install", kVoid);
}

// This and the getters below ask the platform on each call, unlike the name and versions, which
// are read once at construction.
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

// The start, network and back button notices work alike: one callback each, replaced by the next
// set call and silenced by an empty function. A notice that arrives while none is set is not kept
// for later.
void Bridge::applicationDidStart() const {
    if (applicationDidStartCallback_) {
        applicationDidStartCallback_();
    }
}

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

// The signature has to agree with the Java method and with the arguments in the list: "(F)V" is
// one float and no result.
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
bool Bridge::isWebLink(const std::string& url) {
    // Read as unsigned because the bytes of UTF-8 letters would be negative in a signed char and
    // fall under the 0x20 limit.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) {
            return false;
        }
    }
    const std::size_t colon = url.find("://");
    if (colon == std::string::npos) {
        return false;
    }
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (scheme != "http" && scheme != "https") {
        return false;
    }
    const std::size_t hostStart = colon + 3;
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    return (hostEnd == std::string::npos ? url.size() : hostEnd) > hostStart;
}

void Bridge::openUrl(const std::string& url) const {
    if (!isWebLink(url)) {
        engine::logWarning("Bridge: refused to open a link that is not http(s): " + url);
        return;
    }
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
    // Ends the process without running destructors or atexit handlers, which is why the streams
    // are flushed by hand first.
    std::_Exit(0);
}

// A request that cannot reach the platform is dropped before it touches its slot: its completion is
// never called and whatever is pending stays so.

void Bridge::login(LoginWith with, LoginCompletion completion) {
    constexpr const char* kSignature = "(I)V";
    if (!PlatformClass::canCall("login", kSignature)) {
        return;
    }
    // The slot is filled before the platform is called, so an answer given from inside that call
    // already finds the new completion. Sharing and advertisements keep the same order.
    pendingLogin_.replace(std::move(completion), false, "cancel");
    pendingLoginWith_ = with;
    PlatformClass::callVoid("login", kSignature, {static_cast<int32_t>(with)});
}

void Bridge::loginDidFinish(int32_t with, bool success, const std::string& text) {
    // An answer for another kind of login than the one last asked for is ignored, and the pending
    // request goes on waiting. Two requests of the same kind cannot be told apart here.
    if (pendingLogin_.isPending() && with == static_cast<int32_t>(pendingLoginWith_)) {
        pendingLogin_.finish(success, text);
    }
}

void Bridge::shareText(const std::string& text, const std::string& link, ShareCompletion completion) {
    constexpr const char* kSignature = "(Ljava/lang/String;Ljava/lang/String;)V";
    if (!PlatformClass::canCall("shareText", kSignature)) {
        return;
    }
    pendingShare_.replace(std::move(completion), false);
    PlatformClass::callVoid("shareText", kSignature, {text, link});
}

void Bridge::shareDidFinish(bool success) {
    // The result names no request, so it goes to whichever share is in the slot now.
    pendingShare_.finish(success);
}

void Bridge::showAd(AdMode mode, const std::string& placement, AdCompletion completion) {
    constexpr const char* kSignature = "(ILjava/lang/String;)V";
    if (!PlatformClass::canCall("showAd", kSignature)) {
        return;
    }
    pendingAd_.replace(std::move(completion), false, AdReason::Replaced);
    PlatformClass::callVoid("showAd", kSignature, {static_cast<int32_t>(mode), placement});
    // The observer hears of the start only once the platform call has returned, and not at all for
    // a request dropped above.
    if (adObserver_.started) {
        adObserver_.started(mode, placement);
    }
}

void Bridge::adDidFinish(bool success, int32_t reason) {
    // The observer first: the completion may ask for the next advertisement at once.
    if (pendingAd_.isPending() && adObserver_.finished) {
        // Tested against the slot first, so a result that arrives with no advertisement pending
        // does not reach the observer. It gets the reason as the plain number, while the
        // completion gets it as an AdReason.
        adObserver_.finished(success, reason);
    }
    pendingAd_.finish(success, static_cast<AdReason>(reason));
}

} // namespace qn
