// The scripted platform class of the bridge tests, seen from C++: starts this process's one JVM with it
// (lazily, so tests that must run without a JVM never start one), scripts its answers, reads the calls
// it recorded and makes it send results through the native entry points.
#pragma once

#include <string>

namespace testing_support {

class ScriptedPlatform {
  public:
    // Starts the JVM and creates the bridge on first use; false (with the reason on stderr) if it cannot.
    static bool start();
    // What the platform class saw while the bridge was being created.
    static const std::string& creationCalls();

    static std::string takeCalls();
    static void answer(const std::string& method, const std::string& value);
    static void throwFrom(const std::string& method);
    static void replyToLoginAtOnce(const std::string* text);

    static void sendLogin(int with, bool success, const std::string& text);
    static void sendShare(bool success);
    static void sendAd(bool success, int reason);
    static void sendNetworkStatus(int status);
    static void sendBackButton();
    static void sendAdFromWorker(bool success, int reason);
    static void sendLoginFromWorker(int with, bool success, const std::string& text);
};

} // namespace testing_support
