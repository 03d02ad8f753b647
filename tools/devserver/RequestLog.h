// With --log, one line per request: method, path (no query), uid and outcome. Anything that looks
// like a token or key (a long run of Base64 or hex characters) is masked before it is printed.
#pragma once

#include <mutex>
#include <ostream>
#include <string>

namespace devserver {

class RequestLog {
  public:
    RequestLog(bool enabled, std::ostream& out) : enabled_(enabled), out_(out) {}
    void write(const std::string& method, const std::string& path, const std::string& uid, int code,
               const std::string& desc);
    // Masks runs of 20 or more token characters; a path is judged segment by segment.
    static std::string redact(const std::string& text, bool path = false);

  private:
    bool enabled_;
    std::ostream& out_;
    std::mutex mutex_;
};

} // namespace devserver
