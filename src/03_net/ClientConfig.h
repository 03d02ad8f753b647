// The client's configuration: server addresses, the built-in server public key, the pieces of the guest
// proof and the AES key filler. The committed defaults are res/client_config.json (found through the
// resource search paths); a run may name another file whose members override them. Nothing secret is
// compiled in: until a file is loaded, the key and the guest-proof pieces are empty.
#pragma once

#include <string>
#include <string_view>

class ClientConfig {
  public:
    static ClientConfig& shared();

    std::string apiBaseUrl = "http://127.0.0.1:7000";
    std::string promoBaseUrl = "http://127.0.0.1:10003";
    std::string shareBaseUrl = "http://127.0.0.1:7000/share/";
    std::string publicKey; // Base64 body of the server's SubjectPublicKeyInfo PEM, no armour
    std::string guestProofHead;
    std::string guestProofTail;
    char aesFiller = 'x';

    // Applies the members of a JSON object; members it does not know are ignored. On a malformed
    // text or a member of the wrong kind nothing changes and `error` says what was wrong.
    [[nodiscard]] bool merge(std::string_view jsonText, std::string* error = nullptr);
    // A file by its path (absolute, or through the search paths).
    [[nodiscard]] bool mergeFile(const std::string& path, std::string* error = nullptr);
    // The committed defaults, then `overridePath` when it is not empty. Marks the configuration loaded.
    bool load(const std::string& overridePath = "", std::string* error = nullptr);
    // Loads the committed defaults the first time it is called unless load() already ran.
    void ensureLoaded();
    bool loaded() const { return loaded_; }

    std::string guestProof() const { return guestProofHead + guestProofTail; }

    static constexpr const char* kDefaultsFile = "client_config.json";

  private:
    bool loaded_ = false;
};
