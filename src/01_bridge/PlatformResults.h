// Where the platform side's results enter the game, whatever carried them (JNI on the desktop, the page's
// JavaScript on the web): each one is handed to qn::Bridge on the main thread, directly when called
// there with the bridge complete, otherwise through engine::MainQueue.
#pragma once

#include <cstdint>
#include <string>

namespace qn {

class PlatformResults {
  public:
    static void networkStatusDidUpdate(int32_t status);
    static void backButtonDidTap();
    static void loginDidFinish(int32_t with, bool success, std::string text);
    static void shareDidFinish(bool success);
    static void adDidFinish(bool success, int32_t reason);
};

} // namespace qn
