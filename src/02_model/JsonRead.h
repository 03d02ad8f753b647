// Defensive reading of JSON that came from outside (server answers, files): every reader leaves the
// target untouched when the key is absent, null or of the wrong type, or when a number does not fit,
// and nothing here throws. Parsing rejects invalid text and runaway nesting instead of throwing.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace jsonread {

using nlohmann::json;

// Deepest nesting of arrays and objects that parse() accepts; real answers use four or five levels.
inline constexpr int kMaxDepth = 64;

// The member `key` of `object`, or null when `object` is not an object, lacks the key or holds null there.
const json* member(const json& object, std::string_view key);

// Integers: JSON numbers that fit in the target type (a fractional number is cut toward zero).
bool readInt(const json& object, std::string_view key, int32_t& out);
bool readInt64(const json& object, std::string_view key, int64_t& out);
bool readFloat(const json& object, std::string_view key, float& out);
bool readDouble(const json& object, std::string_view key, double& out);
bool readString(const json& object, std::string_view key, std::string& out);
bool readBool(const json& object, std::string_view key, bool& out);

// The same conversions for a value on its own (array elements).
std::optional<int32_t> toInt(const json& value);
std::optional<int64_t> toInt64(const json& value);

// A value of the named kind, or null.
const json* object(const json& parent, std::string_view key);
const json* array(const json& parent, std::string_view key);

// Parses text; nullopt when it is not JSON or nests deeper than kMaxDepth, and then `why`, when given,
// says which (the parser's message, or the depth).
std::optional<json> parse(std::string_view text, std::string* why = nullptr);

// Compact text (no spaces, keys ascending). Invalid UTF-8 in strings is replaced, never thrown.
std::string compact(const json& value);

} // namespace jsonread
