/*
 * Decides which answers go wrong and spoils them. draw numbers the answers and kindOf turns a
 * number into a fate. That fate goes to before, which can replace or delay the handling, and to
 * after, which damages the finished response. Each of the two ignores the kinds that belong to the
 * other.
 */
#include "Chaos.h"

#include <chrono>
#include <httplib.h>
#include <thread>

namespace devserver {

namespace {

// splitmix64: a well-mixed 64-bit value from any input, so answer n's fate is independent of n - 1's.
uint64_t mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

constexpr const char* kJson = "application/json";

} // namespace

Chaos::Kind Chaos::draw() {
    // fetch_add returns the old value, so numbering starts at 0 and concurrent callers get
    // different numbers.
    return kindOf(next_.fetch_add(1));
}

Chaos::Kind Chaos::kindOf(uint64_t n) const {
    const uint64_t r = mix(seed_ * 0x100000001b3ULL + n);
    // The top 53 bits, as many as a double holds exactly, give a value in [0, 1). Share 0
    // therefore spoils nothing and share 1 spoils every answer.
    const double unit = static_cast<double>(r >> 11) / static_cast<double>(1ULL << 53);
    if (unit >= share_) {
        return Kind::None;
    }
    // Mixed again because r was just selected for being small. The remainder 0 to 5 becomes 1 to
    // 6, so 3 gives Drop; None must stay first in the enum, with six kinds after it.
    return static_cast<Kind>(1 + mix(r) % 6);
}

std::optional<Answer> Chaos::before(Kind kind) const {
    switch (kind) {
    case Kind::ErrorAnswer:
        return Answer::error(kInternal, "The server failed (chaos)");
    case Kind::Envelope:
        return Answer::error(kUndecryptable, "The envelope could not be opened (chaos)");
    case Kind::Delay:
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_));
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void Chaos::after(Kind kind, const std::string& answer, httplib::Response& res) {
    switch (kind) {
    case Kind::Drop:
        // Headers go out, then the body's provider fails: the connection ends mid-answer.
        res.set_chunked_content_provider(kJson, [](std::size_t, httplib::DataSink&) { return false; });
        break;
    case Kind::Truncate:
        // A 101-byte answer is cut to 50 bytes.
        res.set_content(answer.substr(0, answer.size() / 2), kJson);
        break;
    case Kind::Garbage: {
        // The extra 7 bytes keep the junk from being empty. It is seeded by the length alone, so
        // answers of equal length get equal junk.
        std::string junk(answer.size() + 7, '\0');
        uint64_t x = answer.size();
        for (char& c : junk) {
            x = mix(x);
            c = static_cast<char>(x & 0xff);
        }
        res.set_content(junk, kJson);
        break;
    }
    default:
        break;
    }
}

const char* Chaos::name(Kind kind) {
    switch (kind) {
    case Kind::None:
        return "none";
    case Kind::ErrorAnswer:
        return "error answer";
    case Kind::Envelope:
        return "envelope not opened";
    case Kind::Delay:
        return "delay";
    case Kind::Drop:
        return "dropped connection";
    case Kind::Truncate:
        return "truncated body";
    case Kind::Garbage:
        return "garbage body";
    }
    return "?";
}

} // namespace devserver
