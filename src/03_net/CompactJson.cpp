/*
 * Writes a JSON value as text without spaces, walking it recursively and appending to one string.
 * appendCompact() chooses the form by the value's type; strings and object keys go through
 * appendString(), which copies plain stretches whole and escapes where needed. Floating-point
 * numbers, and strings with a byte beyond ASCII, are handed to jsonread::compact.
 */
#include "net/CompactJson.h"

#include "model/JsonRead.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace netjson {

namespace {

// True when one of the eight bytes of `w` needs attention: a control, '"', '\\' or a byte beyond ASCII.
bool needsCare(uint64_t w) {
    constexpr uint64_t ones = 0x0101010101010101ull;
    constexpr uint64_t highs = 0x8080808080808080ull;
    // Subtracting 1 from a zero byte borrows and sets its top bit; & ~v drops bytes whose top bit
    // was set before. XOR with a repeated character turns its matches into zero bytes, so the same
    // test finds quotes and backslashes. A borrow can also flag the byte above a match, but never
    // without a match, so the yes-or-no answer holds.
    const auto hasZero = [](uint64_t v) { return (v - ones) & ~v & highs; };
    return ((w - ones * 0x20) & ~w & highs) != 0 || hasZero(w ^ (ones * '"')) != 0 ||
           hasZero(w ^ (ones * '\\')) != 0 || (w & highs) != 0;
}

void appendString(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Where this string began: the fallback below cuts back to here and writes the whole text
    // anew.
    const std::size_t mark = out.size();
    out += '"';
    const char* data = text.data();
    const std::size_t size = text.size();
    std::size_t run = 0; // start of the bytes not yet copied
    std::size_t i = 0;
    while (i < size) {
        // Eight plain bytes at a time: the usual case of long text.
        if (i + 8 <= size) {
            uint64_t w;
            // memcpy because data + i need not be aligned for a 64-bit read.
            std::memcpy(&w, data + i, 8);
            if (!needsCare(w)) {
                // Only `i` moves; `run` stays behind, so the skipped bytes are copied later in one
                // append.
                i += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(data[i]);
        if (c >= 0x80) {
            // UTF-8 is checked (and invalid bytes replaced) by the library's own writer.
            out.resize(mark);
            out += jsonread::compact(nlohmann::json(text));
            return;
        }
        if (c >= 0x20 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        // Copies the plain bytes before this one, then starts the next run after it, since its
        // escape is written separately.
        out.append(data + run, i - run);
        run = ++i;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    out.append(data + run, size - run);
    out += '"';
}

template <class Integer> void appendInteger(std::string& out, Integer value) {
    // The longest 64-bit integer takes 20 characters, sign included, so to_chars has room for
    // every value.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

} // namespace

void appendCompact(std::string& out, const nlohmann::json& value) {
    using value_t = nlohmann::json::value_t;
    switch (value.type()) {
    case value_t::null:
        out += "null";
        return;
    case value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case value_t::number_integer:
        appendInteger(out, value.get<nlohmann::json::number_integer_t>());
        return;
    case value_t::number_unsigned:
        appendInteger(out, value.get<nlohmann::json::number_unsigned_t>());
        return;
    case value_t::string:
        appendString(out, value.get_ref<const std::string&>());
        return;
    case value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) {
                out += ',';
            }
            first = false;
            appendCompact(out, element);
        }
        out += ']';
        return;
    }
    case value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) {
                out += ',';
            }
            first = false;
            appendString(out, key);
            out += ':';
            appendCompact(out, member);
        }
        out += '}';
        return;
    }
    default: // floating-point numbers, binary, discarded: the library's own text
        out += jsonread::compact(value);
        return;
    }
}

std::string compact(const nlohmann::json& value) {
    std::string out;
    appendCompact(out, value);
    return out;
}

} // namespace netjson
