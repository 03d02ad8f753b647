// The client configuration file shared with the game: base URLs, the server's public key, the
// guest-proof pieces and the AES filler. The server reads the committed defaults (so that both
// sides agree by construction) and writes a configuration that points the game at itself.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace devserver {

struct ClientConfig {
    nlohmann::json members = nlohmann::json::object(); // every member, unknown ones kept

    std::string guestProof() const; // head + tail
    char aesFiller() const;         // the first character of "aesFiller" ('x' when empty)

    // The documented defaults, overridden by the members of the file at path when it exists.
    // nullopt with a message when the file exists but is not a JSON object.
    static std::optional<ClientConfig> loadDefaults(const std::string& path, std::string& error);
    // Writes the members as pretty JSON through a temporary file and a rename.
    bool write(const std::string& path, std::string& error) const;
};

} // namespace devserver
