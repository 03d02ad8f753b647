/*
 * Loads, reads and writes the settings the server shares with the game. Loading starts from
 * built-in defaults and lays the file's members over them. The accessors read the merged object on
 * each call, so they follow later changes to it, and write saves the whole object.
 */
#include "ClientConfig.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace devserver {

namespace {

// The braces form a JSON object only while each entry is a pair that starts with a string.
nlohmann::json documentedDefaults() {
    return {
        {"apiBaseUrl", "http://127.0.0.1:7000"},
        {"promoBaseUrl", "http://127.0.0.1:10003"},
        {"shareBaseUrl", "http://127.0.0.1:7000/share/"},
        {"publicKey", ""},
        {"guestProofHead", "slicespin-guest:"},
        {"guestProofTail", "dev-7f3a91"},
        {"aesFiller", "x"},
    };
}

// A missing or non-string member reads as empty instead of throwing.
std::string stringMember(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

std::string ClientConfig::guestProof() const {
    return stringMember(members, "guestProofHead") + stringMember(members, "guestProofTail");
}

char ClientConfig::aesFiller() const {
    std::string f = stringMember(members, "aesFiller");
    return f.empty() ? 'x' : f.front();
}

std::optional<ClientConfig> ClientConfig::loadDefaults(const std::string& path, std::string& error) {
    ClientConfig config;
    config.members = documentedDefaults();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return config; // not written yet: the documented defaults
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        error = path + " is not a JSON object";
        return std::nullopt;
    }
    // The merge is shallow: a nested object in the file replaces the default whole, and a null
    // overrides it too.
    for (auto& [key, value] : parsed.items()) {
        config.members[key] = value;
    }
    return config;
}

bool ClientConfig::write(const std::string& path, std::string& error) const {
    const std::string tmp = path + ".tmp";
    {
        // The inner block closes the stream before the rename, and the flush makes buffered write
        // errors show in the check.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << members.dump(2) << "\n";
        out.flush();
        if (!out) {
            error = "cannot write " + tmp;
            return false;
        }
    }
    // The temporary file sits beside its target, so on POSIX the rename replaces it in one step
    // and a reader sees the old or the new file, not half of one.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        error = "cannot replace " + path;
        return false;
    }
    return true;
}

} // namespace devserver
