/*
 * Converts bytes to Base64 text and back, in the standard and the URL-safe alphabet. Encoding
 * fills a string of precomputed length from tables of character pairs. Decoding strips and checks
 * the padding, then gathers six bits per character through a reverse table. Malformed text gives
 * nullopt, empty text an empty vector. The standard form requires padding; the URL-safe form is
 * written without it and read with or without.
 */
#include "engine/base/Base64.h"

#include <array>
#include <cstring>

namespace engine::base64 {
namespace {

constexpr char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrlSafe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Every 12-bit value as its two characters, so that three bytes take two look-ups.
using PairTable = std::array<std::array<char, 2>, 4096>;

// The upper six bits of the index choose the first character, the lower six the second: index 65
// is 1 * 64 + 1 and gives "BB".
PairTable makePairs(const char* alphabet) {
    PairTable t{};
    for (std::size_t v = 0; v < t.size(); ++v) {
        t[v] = {alphabet[v >> 6], alphabet[v & 63]};
    }
    return t;
}

// Writes into a buffer sized once: whole groups of three bytes become four characters by index.
std::string encodeWith(const uint8_t* in, std::size_t size, const char* alphabet, bool pad) {
    static const PairTable standardPairs = makePairs(kStandard);
    static const PairTable urlSafePairs = makePairs(kUrlSafe);
    // The alphabet is recognised by its address, not its content, so callers must pass one of the
    // two constants above.
    const PairTable& pairs = alphabet == kStandard ? standardPairs : urlSafePairs;
    const std::size_t whole = size / 3;
    const std::size_t rest = size - whole * 3;
    // Five bytes are one whole group and a rest of two: 4 characters, plus a tail of 4 with
    // padding or 3 without.
    const std::size_t tail = rest == 0 ? 0 : (pad ? 4 : rest + 1);
    std::string out(whole * 4 + tail, '\0');
    char* o = out.data();
    for (std::size_t g = 0; g < whole; ++g, in += 3, o += 4) {
        const uint32_t v = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
        std::memcpy(o, pairs[v >> 12].data(), 2);
        std::memcpy(o + 2, pairs[v & 4095].data(), 2);
    }
    if (rest != 0) {
        // Absent bytes count as zero. The single byte 77 splits into 010011 and 010000, which is
        // "TQ", then "==" if padded.
        const uint32_t v = (uint32_t{in[0]} << 16) | (rest == 2 ? uint32_t{in[1]} << 8 : 0);
        o[0] = alphabet[(v >> 18) & 63];
        o[1] = alphabet[(v >> 12) & 63];
        if (rest == 2) {
            o[2] = alphabet[(v >> 6) & 63];
        }
        if (pad) {
            o[2] = rest == 2 ? o[2] : '=';
            o[3] = '=';
        }
    }
    return out;
}

using Table = std::array<int8_t, 256>;

constexpr Table makeTable(const char* alphabet) {
    Table t{};
    for (auto& e : t) {
        // Marks characters outside the alphabet. '=' is one of them, so padding anywhere but at
        // the end is refused.
        e = -1;
    }
    for (int i = 0; i < 64; ++i) {
        t[static_cast<uint8_t>(alphabet[i])] = static_cast<int8_t>(i);
    }
    return t;
}

constexpr Table kStandardTable = makeTable(kStandard);
constexpr Table kUrlSafeTable = makeTable(kUrlSafe);

// Decodes text whose padding has already been stripped; `text.size() % 4` must not be 1.
std::optional<std::vector<uint8_t>> decodeUnpadded(std::string_view text, const Table& table) {
    // A lone last character carries six bits, too few for a byte.
    if (text.size() % 4 == 1) {
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        int8_t v = table[static_cast<uint8_t>(c)];
        if (v < 0) {
            return std::nullopt;
        }
        // Used bits are not cleared; they drift out at the top, and just the lowest `bits` bits
        // are still unread. For "TQ", 19 * 64 + 16 = 1232, and 1232 >> 4 gives back 77.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    // Leftover bits of the last character must be zero, so that every byte string has one encoding.
    if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) {
        // "TR" fails here: R is 17, so the four bits left over are 0001.
        return std::nullopt;
    }
    return out;
}

std::string_view stripPadding(std::string_view text) {
    std::size_t pad = 0;
    // Stops at two; a third '=' stays in the body, where the table refuses it.
    while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') {
        ++pad;
    }
    return text.substr(0, text.size() - pad);
}

} // namespace

std::string encode(const void* data, std::size_t size) {
    return encodeWith(static_cast<const uint8_t*>(data), size, kStandard, true);
}

std::string encode(std::string_view bytes) {
    return encode(bytes.data(), bytes.size());
}

std::optional<std::vector<uint8_t>> decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string_view body = stripPadding(text);
    // Padding is present exactly when the body does not fill its last quantum.
    if (body.size() % 4 == 1 || (text.size() - body.size()) != (4 - body.size() % 4) % 4) {
        return std::nullopt;
    }
    return decodeUnpadded(body, kStandardTable);
}

std::string encodeUrlSafe(std::string_view bytes) {
    return encodeWith(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), kUrlSafe, false);
}

std::optional<std::vector<uint8_t>> decodeUrlSafe(std::string_view text) {
    std::string_view body = stripPadding(text);
    // Padding, once present, must complete the last group of four: "TQ" and "TQ==" pass, "TQ="
    // does not.
    if (body.size() != text.size() && text.size() % 4 != 0) {
        return std::nullopt;
    }
    if (body.size() != text.size() && (text.size() - body.size()) != (4 - body.size() % 4) % 4) {
        return std::nullopt;
    }
    return decodeUnpadded(body, kUrlSafeTable);
}

} // namespace engine::base64
