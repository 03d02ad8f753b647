/*
 * Tests text and list records against fixed limits of length and characters; the functions answer
 * yes or no and change nothing. isIdentifier and isToken share the scan in allOf and differ only
 * in the limit and the extra punctuation they pass. isName decodes UTF-8 by hand. The fits
 * overloads join these checks with &&, so the first member out of bounds settles the answer.
 */
#include "model/AnswerLimits.h"

#include "model/Area.h"
#include "model/Card.h"
#include "model/Invitee.h"
#include "model/Message.h"
#include "model/Record.h"
#include "model/Redeem.h"
#include "model/Weapon.h"
#include "model/Wheel.h"

namespace answer_limits {

namespace {

// The ranges are spelled out so that the result does not depend on the C locale; bytes from 0x80
// up fail.
bool isAlphanumeric(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Empty text is refused here, so a caller that permits a missing value has to test for it first,
// as emptyOrIdentifier does.
bool allOf(std::string_view text, std::size_t longest, std::string_view extra) {
    if (text.empty() || text.size() > longest) {
        return false;
    }
    for (const char c : text) {
        if (!isAlphanumeric(static_cast<unsigned char>(c)) && extra.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// Optional members: empty is "not given".
bool emptyOrIdentifier(std::string_view text) {
    return text.empty() || isIdentifier(text);
}

} // namespace

bool isIdentifier(std::string_view text) {
    return allOf(text, kMaxIdentifier, "-_.:");
}

bool isToken(std::string_view text) {
    return allOf(text, kMaxToken, "-_.:+/=");
}

// Unlike the identifier and token checks, this one accepts empty text. A tab fails, since only the
// two line-break characters are excepted below 0x20.
bool isKey(std::string_view text) {
    if (text.size() > kMaxKey) {
        return false;
    }
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 || u > 0x7e) && c != '\n' && c != '\r') {
            return false;
        }
    }
    return true;
}

bool isName(std::string_view text) {
    if (text.size() > kMaxName) {
        return false;
    }
    // The loop header has no step: each pass moves i by the bytes of the character it has just
    // checked.
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f) {
                return false;
            }
            ++i;
            continue;
        }
        // A well-formed sequence: its length from the lead byte, no overlong form, no surrogate, at most
        // U+10FFFF; the C1 controls (U+0080 to U+009F) are controls too.
        std::size_t length = 0;
        uint32_t code = 0;
        // The gaps between these lead-byte ranges matter: 0x80 to 0xbf are continuation bytes, and
        // 0xc0 and 0xc1 could only start overlong forms.
        if (c >= 0xc2 && c <= 0xdf) {
            length = 2, code = c & 0x1fu;
        } else if (c >= 0xe0 && c <= 0xef) {
            length = 3, code = c & 0x0fu;
        } else if (c >= 0xf0 && c <= 0xf4) {
            length = 4, code = c & 0x07u;
        } else {
            return false;
        }
        // Has to come before the continuation loop, which would otherwise read beyond the view
        // when a sequence is cut off at the end.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0u) != 0x80u) {
                return false;
            }
            // Each continuation byte adds six bits: for C3 A9, code goes from 3 to (3 << 6) | 0x29
            // = 0xe9.
            code = (code << 6) | (next & 0x3fu);
        }
        // The least code that needs this length: E0 80 80 decodes to 0, below 0x800, and is
        // refused as overlong.
        const uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < smallest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) || code <= 0x9f) {
            return false;
        }
        i += length;
    }
    return true;
}

bool fits(const Area& area) {
    return isName(area.name);
}

bool fits(const Card& card) {
    return emptyOrIdentifier(card.id) && emptyOrIdentifier(card.currencyCode) && isName(card.area) &&
           isName(card.name) && isName(card.currency) && isName(card.price);
}

bool fits(const Invitee& invitee) {
    return isName(invitee.name);
}

bool fits(const Message& message) {
    return emptyOrIdentifier(message.id) && isName(message.title);
}

bool fits(const Record& record) {
    return emptyOrIdentifier(record.id) && emptyOrIdentifier(record.rid) && isName(record.name) &&
           isName(record.currency) && isName(record.price);
}

bool fits(const Redeem& redeem) {
    return isName(redeem.username) && isName(redeem.amount);
}

bool fits(const Weapon& weapon) {
    return emptyOrIdentifier(weapon.id);
}

bool fits(const Wheel&) {
    return true; // numbers only
}

} // namespace answer_limits
