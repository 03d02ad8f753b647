// The entry points through which the page's platform object reports results, exported by the web
// host's link under these names (Module._slicespin_...). Each hands its result to qn::PlatformResults.
#include "bridge/PlatformResults.h"

#include <string>

extern "C" {

void slicespin_networkStatusDidUpdate(int status) {
    qn::PlatformResults::networkStatusDidUpdate(status);
}

void slicespin_backButtonDidTap() {
    qn::PlatformResults::backButtonDidTap();
}

void slicespin_loginCallback(int with, int success, const char* text) {
    qn::PlatformResults::loginDidFinish(with, success != 0,
                                        text != nullptr ? std::string(text) : std::string());
}

void slicespin_shareCallback(int success) {
    qn::PlatformResults::shareDidFinish(success != 0);
}

void slicespin_adCallback(int success, int reason) {
    qn::PlatformResults::adDidFinish(success != 0, reason);
}

} // extern "C"
