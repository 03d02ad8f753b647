// Envelopes seen recently, so that a request is carried out once however often it arrives. An
// envelope whose time stamp is more than the window away from the server's clock is refused; within
// the window the same envelope (path, time stamp, player, device, wrapped key and body) gets the first answer
// again. That keeps the client's own re-send of a request whose answer was lost safe, and makes a
// replayed spin, draw or order do nothing. The clock is the real one, not the server's shifted
// game clock (--clock-offset), because the time stamps come from the devices' clocks.
#pragma once

#include "Answer.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace devserver {

struct ReplayLimits {
    std::chrono::milliseconds window{std::chrono::minutes(5)}; // either way of the server's clock
    std::size_t remembered = 200000; // envelopes kept at most; beyond, the oldest are forgotten
};

class ReplayGuard {
  public:
    enum class Verdict {
        Fresh,         // carry it out, then finish()
        Repeat,        // answer it with the first answer
        OutsideWindow, // refuse it
    };
    struct Admission {
        Verdict verdict = Verdict::Fresh;
        Answer answer; // the first answer of a Repeat
        std::string uid;
    };

    explicit ReplayGuard(ReplayLimits limits = {}) : limits_(limits) {}

    // digest names the envelope; tsMillis is its time stamp. A repeat of an envelope still being
    // carried out waits for its answer.
    Admission admit(const std::string& digest, int64_t tsMillis);
    // The answer of a Fresh envelope, for its repeats.
    void finish(const std::string& digest, const Answer& answer, const std::string& uid);

    static int64_t nowMillis();

  private:
    struct Entry {
        int64_t ts = 0;
        bool done = false;
        Answer answer;
        std::string uid;
    };
    void forget(int64_t now); // with mutex_ held

    ReplayLimits limits_;
    std::mutex mutex_;
    std::condition_variable finished_;
    std::map<std::string, Entry> entries_;
    std::multimap<int64_t, std::string> byTime_;
    // Time stamps up to this one are refused: envelopes of that age may have been forgotten.
    int64_t horizon_ = INT64_MIN;
};

} // namespace devserver
