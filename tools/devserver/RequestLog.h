// With --log, one line per request: method, path (no query), uid and outcome. Anything that looks
// like a token or key (a long run of Base64 or hex characters) is masked before it is printed, and
// control characters (a decoded path may hold line breaks) are printed as escapes, so that a
// request can never write a line of its own.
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
    // Control characters and DEL as \xNN, the backslash doubled; everything else as it is.
    static std::string escape(const std::string& text);

  private:
    bool enabled_;
    std::ostream& out_;
    std::mutex mutex_;
};

} // namespace devserver
