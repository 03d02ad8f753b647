// Typed reads of request bodies: a member that is absent or of the wrong type reads as nullopt,
// so every handler can answer "wrong shape" instead of throwing.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace devserver::body {

// The game's requests nest a few levels; deeper text is refused before it is parsed, because the
// parser and every copy or print of a value recurse once per level and a small request nesting
// tens of thousands of levels overflows the stack.
constexpr int kMaxDepth = 64;

struct Parsed {
    std::optional<nlohmann::json> json; // nullopt when the text is not JSON or nests too deeply
    bool tooDeep = false;
};
// Parses text whose arrays and objects nest at most kMaxDepth levels. Never throws.
Parsed parse(std::string_view text);
// The deepest nesting of arrays and objects in text (brackets inside strings do not count),
// counted up to limit + 1.
int nestingDepth(std::string_view text, int limit);

// A JSON string of at most maxLength bytes.
std::optional<std::string> string(const nlohmann::json& j, const char* key, std::size_t maxLength = 1024);
// A JSON integer in [lo, hi].
std::optional<int64_t> integer(const nlohmann::json& j, const char* key, int64_t lo, int64_t hi);
// A JSON integer, or a string of decimal digits (with an optional '-'), in [lo, hi].
std::optional<int64_t> integerOrText(const nlohmann::json& j, const char* key, int64_t lo, int64_t hi);
// Decimal text to an integer in [lo, hi]; the whole text must be the number.
std::optional<int64_t> parseDecimal(const std::string& text, int64_t lo, int64_t hi);

} // namespace devserver::body
