// Typed reads of request bodies: a member that is absent or of the wrong type reads as nullopt,
// so every handler can answer "wrong shape" instead of throwing.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace devserver::body {

// A JSON string of at most maxLength bytes.
std::optional<std::string> string(const nlohmann::json& j, const char* key, std::size_t maxLength = 1024);
// A JSON integer in [lo, hi].
std::optional<int64_t> integer(const nlohmann::json& j, const char* key, int64_t lo, int64_t hi);
// A JSON integer, or a string of decimal digits (with an optional '-'), in [lo, hi].
std::optional<int64_t> integerOrText(const nlohmann::json& j, const char* key, int64_t lo, int64_t hi);
// Decimal text to an integer in [lo, hi]; the whole text must be the number.
std::optional<int64_t> parseDecimal(const std::string& text, int64_t lo, int64_t hi);

} // namespace devserver::body
