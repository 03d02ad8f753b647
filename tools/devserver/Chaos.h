// A server that misbehaves on purpose (--chaos SHARE): a seeded share of the game API's answers goes
// wrong in one of six ways, so the game can be played against failures it must survive. Which answer
// goes wrong, and how, depends only on the seed and the answer's number, so a run is repeatable.
//   before the request is handled (nothing changes):  an error answer (errno 12), an envelope that does
//                                                     not open (errno 2), a long delay (then handled)
//   after it is handled (the change stands):          the connection dropped, the body cut short,
//                                                     garbage in place of the body
#pragma once

#include "Answer.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace httplib {
struct Response;
}

namespace devserver {

class Chaos {
  public:
    enum class Kind { None, ErrorAnswer, Envelope, Delay, Drop, Truncate, Garbage };

    Chaos(double share, uint64_t seed, int delayMs) : share_(share), seed_(seed), delayMs_(delayMs) {}

    // The fate of the next answer (thread-safe).
    Kind draw();
    // The fate of answer number `n` (0 first) for this share and seed.
    Kind kindOf(uint64_t n) const;

    // Before handling: the answer to send instead (error kinds), after sleeping for a delay; nullopt
    // when the request is to be handled.
    std::optional<Answer> before(Kind kind) const;
    // After handling: spoils the response set for the real answer (drop, truncate, garbage).
    static void after(Kind kind, const std::string& answer, httplib::Response& res);

    static const char* name(Kind kind);

  private:
    double share_;
    uint64_t seed_;
    int delayMs_;
    std::atomic<uint64_t> next_{0};
};

} // namespace devserver
