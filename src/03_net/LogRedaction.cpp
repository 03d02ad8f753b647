/*
 * Turns a JSON value into log text in up to two walks: a read-only one looks for a personal member
 * name, and only if it finds one is the value copied, blanked and printed. Both walks judge a
 * member by its name through isPersonal, so they agree on what is hidden. A value under any other
 * name, or a plain array element, is logged as it is.
 */
#include "net/LogRedaction.h"

#include "net/CompactJson.h"

#include <algorithm>
#include <cctype>

namespace netlog {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, so bytes from 0x80 up must arrive
    // as unsigned char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool anyPersonal(const nlohmann::json& value) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            if (isPersonal(key) || anyPersonal(member)) {
                return true;
            }
        }
    } else if (value.is_array()) {
        return std::any_of(value.begin(), value.end(),
                           [](const nlohmann::json& v) { return anyPersonal(v); });
    }
    return false;
}

void redactInPlace(nlohmann::json& value) {
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            if (isPersonal(key)) {
                // Replaces the whole member, even an object or array, so nothing below it needs a
                // visit.
                member = kRedacted;
            } else {
                redactInPlace(member);
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value) {
            redactInPlace(element);
        }
    }
}

} // namespace

bool isPersonal(std::string_view key) {
    const std::string k = lower(key);
    for (const char* part : {"email", "phone", "token", "password", "proof"}) {
        if (k.find(part) != std::string::npos) {
            return true;
        }
    }
    // Whole-name matches, because "code" also sits inside harmless names: "eventCode" stays
    // readable while "Code" is hidden.
    return k == "code" || k == "cipher" || k == "feedback";
}

nlohmann::json redacted(const nlohmann::json& value) {
    nlohmann::json copy = value;
    redactInPlace(copy);
    return copy;
}

std::string logText(const nlohmann::json& value) {
    // Most answers carry nothing personal: no copy of a large payload just to find that out.
    return anyPersonal(value) ? netjson::compact(redacted(value)) : netjson::compact(value);
}

} // namespace netlog
