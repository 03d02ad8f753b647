/*
 * Cleans UTF-8 text and measures it in code points rather than bytes. cleanInput decodes strictly
 * and drops malformed bytes, so its output is well formed. The counting, cutting and deleting
 * helpers rely on that: they only tell continuation bytes from the rest and do not validate again.
 */
#include "engine/ui/Utf8Text.h"

#include <cstdint>

namespace engine::utf8 {
namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Decodes one sequence at `i`; returns its length, or 0 when it is malformed (then the lead byte
// alone is skipped).
std::size_t decode(std::string_view s, std::size_t i, std::uint32_t& cp) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    std::uint32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if (!isContinuation(c)) {
            return 0;
        }
        // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes (3 << 6) | 0x29 =
        // 0xE9.
        cp = (cp << 6) | (c & 0x3F);
    }
    // The minimum refuses overlong forms, such as E0 80 80, which decodes to 0 although three
    // bytes must reach 0x800. Surrogates are refused too.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return len;
}

} // namespace

std::string cleanInput(std::string_view text, bool multiLine) {
    std::string out;
    out.reserve(text.size());
    const char lineBreak = multiLine ? '\n' : ' ';
    std::size_t i = 0;
    while (i < text.size()) {
        std::uint32_t cp = 0;
        std::size_t len = decode(text, i, cp);
        if (len == 0) {
            // Skips a single byte, so a valid character right after a broken lead byte is kept.
            ++i;
            continue;
        }
        if (cp == '\r') {
            out.push_back(lineBreak);
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++len; // CR LF is one break
            }
        } else if (cp == '\n') {
            out.push_back(lineBreak);
        } else if (cp == '\t') {
            out.push_back(' ');
        } else if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
            // other control characters have no glyph and no meaning in a field
        } else {
            out.append(text.substr(i, len));
        }
        i += len;
    }
    return out;
}

std::size_t codePointCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) {
        if (!isContinuation(static_cast<unsigned char>(c))) {
            ++n;
        }
    }
    return n;
}

std::size_t prefixBytes(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[i]))) {
            // Stops at the start of the first code point too many, so "aéb" with a count of 2
            // gives 3 bytes. A count beyond the end gives the whole size.
            if (seen == count) {
                return i;
            }
            ++seen;
        }
    }
    return text.size();
}

bool popBack(std::string& text) {
    if (text.empty()) {
        return false;
    }
    std::size_t end = text.size() - 1;
    // Walks back to the lead byte, so "é" loses both its bytes at once.
    while (end > 0 && isContinuation(static_cast<unsigned char>(text[end]))) {
        --end;
    }
    text.erase(end);
    return true;
}

} // namespace engine::utf8
