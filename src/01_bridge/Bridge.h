// The game's one way to its platform side (sign-in, advertisements, share sheet, clipboard, links,
// analytics, device facts). Operations are typed; results come back through completions. Without a
// platform side (no JVM) queries answer "" or false, commands do nothing and no completion is called.
#pragma once

#include "bridge/PendingRequest.h"

#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace qn {

class Bridge {
  public:
    // Passed to and from the platform side as 32-bit integers.
    enum class LoginWith : int32_t { Guest = 0, Google = 1, Facebook = 2 };
    enum class AdMode : int32_t { RewardedVideo = 1, Interstitial = 2, Offerwall = 3 };
    // 1 is the bridge's own "replaced by a newer request"; the platform side may report any other value.
    enum class AdReason : int32_t { Replaced = 1 };
    // 0 means no connection; any other value means connected.
    enum class NetworkStatus : int32_t { NotConnected = 0, Connected = 1 };

    using LoginCompletion = std::function<void(bool success, const std::string& text)>;
    using ShareCompletion = std::function<void(bool success)>;
    using AdCompletion = std::function<void(bool success, AdReason reason)>;
    // Told when an advertisement goes to the platform side and when its result comes back, before the
    // completion runs (the desktop's simulated advertisement screen); empty members are skipped.
    struct AdObserver {
        std::function<void(AdMode mode, const std::string& placement)> started;
        std::function<void(bool success, int32_t reason)> finished;
    };

    // Created on first use (which must be on the main thread, after the JVM has started if there is
    // one), never destroyed.
    static Bridge* getInstance();

    // Read once from the platform side when the bridge is created ("" without one).
    const std::string appName;
    const std::string version;
    const std::string bundleVersion;

    bool isDebug() const { return false; }
    std::string getUDID() const;
    std::string getIMSI() const;
    std::string getCountryCode() const;
    std::string getLocation() const;
    bool isRoot() const;
    bool isVPN() const;

    void applicationDidStart() const;
    void setApplicationDidStartCallback(std::function<void()> callback);
    void networkStatusDidUpdate(NetworkStatus status) const;
    void setNetworkStatusDidUpdateCallback(std::function<void(NetworkStatus)> callback);
    void backButtonDidTap() const;
    void setBackButtonDidTapCallback(std::function<void()> callback);

    void vibrate(float seconds) const;
    void print(const std::string& text) const;
    void goApplicationMarket(const std::string& id) const;
    void goSetting() const;
    void goRate() const;
    void copyText(const std::string& text) const;
    void report(const std::string& event, const std::string& value) const;
    // Only web links (see isWebLink) reach the platform; anything else is refused with a log line, as
    // a link from the server (a promotion's download address) must never open a file or an app scheme.
    void openUrl(const std::string& url) const;
    // "http" or "https" (any case), "://", then a host of at least one character, and no blank or
    // control character anywhere.
    static bool isWebLink(const std::string& url);
    void setAdUserId(const std::string& id) const;
    void hideBanner(const std::string& placement) const;
    std::string helloWorld() const { return "hello world"; }
    // Ends the process with status 0 at once; nothing is saved.
    [[noreturn]] void exit() const;

    // At most one request of each kind is outstanding: a new one first completes the pending one with
    // failure ((false, "cancel"), false, (false, Replaced)). When the platform side cannot be reached the
    // request is dropped and its completion never called.
    void login(LoginWith with, LoginCompletion completion);
    void shareText(const std::string& text, const std::string& link, ShareCompletion completion);
    void showAd(AdMode mode, const std::string& placement, AdCompletion completion);
    void setAdObserver(AdObserver observer) { adObserver_ = std::move(observer); }
    // Whether a sign-in waits for its result: false right after login() when the platform side could
    // not be reached (the request was dropped), so a caller need not wait for a result that never comes.
    bool isLoginPending() const { return pendingLogin_.isPending(); }
    // Whether an advertisement or a share waits for its result (false when the platform side could not
    // be reached, as for the sign-in).
    bool isAdPending() const { return pendingAd_.isPending(); }
    bool isSharePending() const { return pendingShare_.isPending(); }

    // Results from the platform side (the exported entry points land here, on the main thread).
    // A result with nothing pending, or a login result for another LoginWith, is ignored.
    void loginDidFinish(int32_t with, bool success, const std::string& text);
    void shareDidFinish(bool success);
    void adDidFinish(bool success, int32_t reason);

    // The thread the bridge was created on; results arriving on any other thread are moved there.
    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

  private:
    struct Facts;
    Bridge();
    explicit Bridge(Facts facts);

    std::thread::id mainThread_;
    std::function<void()> applicationDidStartCallback_;
    std::function<void(NetworkStatus)> networkStatusCallback_;
    std::function<void()> backButtonCallback_;

    PendingRequest<bool, const std::string&> pendingLogin_;
    LoginWith pendingLoginWith_ = LoginWith::Guest;
    PendingRequest<bool> pendingShare_;
    PendingRequest<bool, AdReason> pendingAd_;
    AdObserver adObserver_;
};

} // namespace qn
