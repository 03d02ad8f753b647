/*
 * Works byte by byte, so a UTF-8 character of two bytes becomes two escapes.
 */
#include "net/PercentEncoding.h"

namespace neturl {

std::string percentEncoded(std::string_view text, bool (*keep)(unsigned char byte)) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Unsigned, so that 0xC3 indexes kHex at 12 and 3; a negative char would index before the
        // table.
        const auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

} // namespace neturl
