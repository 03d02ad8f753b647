// The account that a successful platform sign-in describes: a JSON object with "name", "avatar",
// "email", "accessToken" (strings) and "expirationTimestamp" (integer seconds), each optional. Read
// defensively: text that is not a JSON object, or a member of another type, is no account at all, and
// nothing of it reaches User.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class User;

struct SignInResult {
    std::optional<std::string> name;
    std::optional<std::string> avatar;
    std::optional<std::string> email;
    std::optional<std::string> accessToken;
    std::optional<int64_t> expirationTimestamp;

    // Nullopt when the text is not a JSON object or a present member (null counts as present) has
    // another type than stated.
    [[nodiscard]] static std::optional<SignInResult> parse(std::string_view text);

    // Copies the members that were present: name, avatar, email, accessToken → idToken (memory only),
    // expirationTimestamp → expirationTime. Saving is the caller's.
    void applyTo(User& user) const;
};
