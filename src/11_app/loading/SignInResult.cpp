/*
 * Turns the sign-in text into a set of optional fields and copies the filled ones into User.
 * parse() builds the result in a local value and gives it up at the first member of a wrong type,
 * so applyTo() works only on an account that passed as a whole.
 */
#include "app/loading/SignInResult.h"

#include "model/JsonRead.h"
#include "model/User.h"

#include <limits>

namespace {

using nlohmann::json;

// False when the member is present but not a string.
bool takeString(const json& object, const char* key, std::optional<std::string>& out) {
    auto it = object.find(key);
    // An absent member is fine: `out` stays empty and applyTo() then leaves that User field alone.
    if (it == object.end()) {
        return true;
    }
    if (!it->is_string()) {
        return false;
    }
    out = it->get<std::string>();
    return true;
}

} // namespace

std::optional<SignInResult> SignInResult::parse(std::string_view text) {
    std::optional<json> parsed = jsonread::parse(text);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    SignInResult result;
    if (!takeString(*parsed, "name", result.name) || !takeString(*parsed, "avatar", result.avatar) ||
        !takeString(*parsed, "email", result.email) ||
        !takeString(*parsed, "accessToken", result.accessToken)) {
        return std::nullopt;
    }
    if (auto it = parsed->find("expirationTimestamp"); it != parsed->end()) {
        // A value above 9223372036854775807 does not fit int64_t, so it is refused. A number
        // written with a fraction, such as 1700000000.0, is neither kind of integer and is refused
        // below.
        if (it->is_number_unsigned()) {
            const auto value = it->get<uint64_t>();
            if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
                return std::nullopt;
            }
            result.expirationTimestamp = static_cast<int64_t>(value);
        } else if (it->is_number_integer()) {
            result.expirationTimestamp = it->get<int64_t>();
        } else {
            return std::nullopt;
        }
    }
    return result;
}

void SignInResult::applyTo(User& user) const {
    // This tests presence only, so an empty string that was sent still overwrites the old name.
    if (name) {
        user.name = *name;
    }
    if (avatar) {
        user.avatar = *avatar;
    }
    if (email) {
        user.email = *email;
    }
    if (accessToken) {
        user.idToken = *accessToken;
    }
    if (expirationTimestamp) {
        user.expirationTime = *expirationTimestamp;
    }
}
