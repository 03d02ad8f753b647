#include "RequestLog.h"

#include <cctype>

namespace devserver {

namespace {

constexpr std::size_t kTokenRun = 20;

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
        out += (j - i >= kTokenRun) ? std::string("[redacted]") : text.substr(i, j - i);
        i = j;
    }
    return out;
}

void RequestLog::write(const std::string& method, const std::string& path, const std::string& uid, int code,
                       const std::string& desc) {
    if (!enabled_) {
        return;
    }
    std::string line = "devserver: " + method + " " + redact(path, true) +
                       " uid=" + (uid.empty() ? "-" : redact(uid)) + " -> " +
                       (code == 0 ? std::string("ok") : "errno " + std::to_string(code) + " " + redact(desc));
    std::lock_guard<std::mutex> lock(mutex_);
    out_ << line << std::endl;
}

} // namespace devserver
