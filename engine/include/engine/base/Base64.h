// Base64 text codec: the standard alphabet with '=' padding on one line (request envelopes), and a
// URL- and file-name-safe form without padding (cache file names made from URLs).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::base64 {

std::string encode(const void* data, std::size_t size);
std::string encode(std::string_view bytes);
// Strict: the length must be a multiple of four, padding only at the end, no other characters
// (no line breaks or spaces); bits below the last full byte must be zero. nullopt otherwise.
std::optional<std::vector<uint8_t>> decode(std::string_view text);
// '-' and '_' in place of '+' and '/', no padding: never contains a path separator.
std::string encodeUrlSafe(std::string_view bytes);
// Accepts the URL-safe form (with or without padding); nullopt on bad input.
std::optional<std::vector<uint8_t>> decodeUrlSafe(std::string_view text);

} // namespace engine::base64
