/*
 * Judges the headers alone, as text: each listed length is trimmed, checked for digits and
 * compared with the one before it, across commas and repeated lines alike.
 */
#include "Framing.h"

#include <algorithm>
#include <cctype>
#include <httplib.h>
#include <optional>
#include <string>

namespace devserver {

namespace {

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    // Blank input has to leave here, since substr throws when its start is npos.
    if (first == std::string::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

bool ambiguousFraming(const httplib::Request& req) {
    if (req.has_header("Transfer-Encoding") && req.has_header("Content-Length")) {
        return true;
    }
    // Every value of every "Content-Length" line (a line may list several, comma-separated) must be
    // the same number.
    std::optional<std::string> length;
    const auto [from, to] = req.headers.equal_range("Content-Length");
    for (auto it = from; it != to; ++it) {
        const std::string& line = it->second;
        std::size_t start = 0;
        // With <=, an empty line or a trailing comma still yields an empty value: "5," gives "5",
        // then "" at start 2, which is refused.
        while (start <= line.size()) {
            const auto comma = std::min(line.find(',', start), line.size());
            const std::string value = trimmed(line.substr(start, comma - start));
            if (value.empty() ||
                !std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); })) {
                return true;
            }
            // Compared as strings, so no length can overflow, but "5" and "05" count as different.
            if (length && *length != value) {
                return true;
            }
            length = value;
            start = comma + 1;
        }
    }
    return false;
}

} // namespace devserver
