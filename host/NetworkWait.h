// The off-screen and headless modes run on a virtual clock; the game's waits for the outside (HTTP
// transfers under way, a platform sign-in not yet answered) take real time instead. Before each frame
// the host waits here, delivering what arrives, so that a frame at virtual time t shows the same state
// however fast the server and the platform answered, and the time spent waiting is counted apart.
#pragma once

#include <chrono>
#include <functional>

class NetworkWait {
  public:
    // Whether the game is waiting for a transfer or a sign-in now.
    static bool isWaiting();
    // Waits (delivering results to the main thread) until nothing is outstanding or `limitSeconds` of
    // real time have passed; returns the seconds waited.
    double waitOnce(double limitSeconds = 30);
    double totalSeconds() const { return total_; }

    // Sleeps `pause` and drains the main queue while `busy` answers true, at most `limitSeconds` of
    // real time; returns the seconds waited.
    static double drainWhile(const std::function<bool()>& busy, double limitSeconds,
                             std::chrono::microseconds pause);

  private:
    double total_ = 0;
};
