// What the server client writes to the platform log: copies of request bodies and answer payloads with
// the personal fields (e-mail, phone, codes, tokens, proofs, passwords, feedback text) blanked, so a
// device log never carries what the player typed or a credential.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace netlog {

// What the log shows in place of a personal value or an identifier.
inline constexpr const char* kRedacted = "<redacted>";

// True for a member name whose value is personal (case-insensitive): names containing "email",
// "phone", "token", "password" or "proof", and exactly "code", "cipher" (the guest proof) or "feedback".
bool isPersonal(std::string_view key);
// The value with every personal member, at any depth, replaced by "<redacted>".
nlohmann::json redacted(const nlohmann::json& value);
// The compact text of redacted(value).
std::string logText(const nlohmann::json& value);

} // namespace netlog
