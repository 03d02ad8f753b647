/*
 * Turns request text into JSON and reads checked values out of it. parse measures the nesting with
 * a flat scan before the recursive parser sees the text. Handlers then pull members through the
 * typed readers, which report a wrong type, size or range as nullopt. The functions share no
 * state.
 */
#include "Body.h"

#include <algorithm>
#include <charconv>

namespace devserver::body {

// For {"a":[1,"]"]} the depth goes 1, 2, skips the quoted bracket and returns 2. With limit 64 the
// scan stops at 65.
int nestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i; // the escaped character never ends the string
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) {
                return deepest;
            }
        } else if (c == ']' || c == '}') {
            // Stray closers can push this below zero, but the parser rejects such text at the
            // first one.
            --depth;
        }
    }
    return deepest;
}

Parsed parse(std::string_view text) {
    Parsed out;
    if (nestingDepth(text, kMaxDepth) > kMaxDepth) {
        out.tooDeep = true;
        return out;
    }
    // The false turns exceptions off, so bad text yields a discarded value. The text "null" is
    // valid and gives a present JSON null.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_discarded()) {
        out.json = std::move(j);
    }
    return out;
}

std::optional<std::string> string(const nlohmann::json& j, const char* key, std::size_t maxLength) {
    if (!j.is_object()) {
        return std::nullopt;
    }
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) {
        return std::nullopt;
    }
    const auto& s = it->get_ref<const std::string&>();
    if (s.size() > maxLength) {
        return std::nullopt;
    }
    return s;
}

std::optional<int64_t> integer(const nlohmann::json& j, const char* key, int64_t lo, int64_t hi) {
    if (!j.is_object()) {
        return std::nullopt;
    }
    auto it = j.find(key);
    if (it == j.end()) {
        return std::nullopt;
    }
    int64_t v = 0;
    // Must come before is_number_integer, which is also true for unsigned values. Without the
    // bound, 18446744073709551615 would turn into -1.
    if (it->is_number_unsigned()) {
        auto u = it->get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) {
            return std::nullopt;
        }
        v = static_cast<int64_t>(u);
    } else if (it->is_number_integer()) {
        v = it->get<int64_t>();
    } else {
        return std::nullopt;
    }
    if (v < lo || v > hi) {
        return std::nullopt;
    }
    return v;
}

// from_chars skips no spaces and takes no '+'. "12a" stops early and is refused, while "-5" reads
// as -5.
std::optional<int64_t> parseDecimal(const std::string& text, int64_t lo, int64_t hi) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) {
        return std::nullopt;
    }
    return v;
}

std::optional<int64_t> integerOrText(const nlohmann::json& j, const char* key, int64_t lo, int64_t hi) {
    if (auto v = integer(j, key, lo, hi)) {
        return v;
    }
    // A number out of range also gets here, but it is not a string, so the result stays nullopt.
    if (auto s = string(j, key, 32)) {
        return parseDecimal(*s, lo, hi);
    }
    return std::nullopt;
}

} // namespace devserver::body
