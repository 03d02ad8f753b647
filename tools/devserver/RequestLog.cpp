/*
 * Formats one log line per call and makes its text fit to print in two passes: redact masks long
 * token-like runs, then escape turns control characters into visible text. write joins the pieces
 * and sends the line to the shared stream under a mutex.
 */
#include "RequestLog.h"

#include <cctype>

namespace devserver {

namespace {

constexpr std::size_t kTokenRun = 20;

// In a path the slash ends a run. If it counted, "/integral/abcdefghij" would be one run of 20
// characters and vanish from the log.
bool tokenChar(char c, bool path) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '=' || c == '-' || c == '_' ||
           (c == '/' && !path);
}

} // namespace

std::string RequestLog::redact(const std::string& text, bool path) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!tokenChar(text[i], path)) {
            out.push_back(text[i++]);
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && tokenChar(text[j], path)) {
            ++j;
        }
        // A run of 19 characters is copied unchanged; one of 20 is replaced whole.
        out += (j - i >= kTokenRun) ? std::string("[redacted]") : text.substr(i, j - i);
        i = j;
    }
    return out;
}

std::string RequestLog::escape(const std::string& text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (u < 0x20 || u == 0x7f) {
            out += "\\x";
            out.push_back(hex[u >> 4]);
            out.push_back(hex[u & 15]);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

void RequestLog::write(const std::string& method, const std::string& path, const std::string& uid, int code,
                       const std::string& desc) {
    if (!enabled_) {
        return;
    }
    // Masking comes first, because the letters and digits of an escape such as \x0a would
    // otherwise lengthen the run after it.
    std::string line =
        "devserver: " + escape(method) + " " + escape(redact(path, true)) +
        " uid=" + (uid.empty() ? "-" : escape(redact(uid))) + " -> " +
        (code == 0 ? std::string("ok") : "errno " + std::to_string(code) + " " + escape(redact(desc)));
    // Only the output needs the lock, which keeps lines from different threads from mixing.
    std::lock_guard<std::mutex> lock(mutex_);
    out_ << line << std::endl;
}

} // namespace devserver
