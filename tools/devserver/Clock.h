// The server's wall clock in whole seconds, with an adjustable offset so that tests and developers
// can step into the next day (daily spins, the check-in calendar). Days are UTC dates.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <string>

namespace devserver {

class Clock {
  public:
    int64_t now() const { return static_cast<int64_t>(std::time(nullptr)) + offset_.load(); }
    void setOffset(int64_t seconds) { offset_.store(seconds); }
    int64_t offset() const { return offset_.load(); }
    std::string today() const { return day(now()); }

    static std::string day(int64_t t) { return format(t, "%Y-%m-%d"); }
    static std::string dateTime(int64_t t) { return format(t, "%Y-%m-%d %H:%M:%S"); }

  private:
    static std::string format(int64_t t, const char* pattern) {
        std::time_t tt = static_cast<std::time_t>(t);
        std::tm tm{};
        gmtime_r(&tt, &tm);
        char buf[32];
        std::size_t n = std::strftime(buf, sizeof buf, pattern, &tm);
        return std::string(buf, n);
    }
    std::atomic<int64_t> offset_{0};
};

} // namespace devserver
