// The server's RSA-1024 key pair: made at first start in the data directory (private key file
// readable by its owner only), loaded on later starts; decrypts the envelope's "key" and the
// guest proof.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

typedef struct evp_pkey_st EVP_PKEY;

namespace devserver {

class ServerKey {
  public:
    ~ServerKey();
    ServerKey(const ServerKey&) = delete;
    ServerKey& operator=(const ServerKey&) = delete;

    // Loads <dir>/server_key.pem, or makes and saves a new pair when the file does not exist.
    // A file that exists but cannot be read as a key is an error, never silently replaced.
    static std::unique_ptr<ServerKey> loadOrCreate(const std::string& dir, std::string& error);

    // Base64 body of the public key's SubjectPublicKeyInfo PEM without armour or line breaks
    // (216 characters for 1024 bits).
    const std::string& publicKeyBody() const { return publicBody_; }
    // PKCS#1 v1.5 decryption; nullopt when the cipher text is not for this key.
    std::optional<std::string> decrypt(std::string_view cipher) const;

  private:
    explicit ServerKey(EVP_PKEY* key);
    EVP_PKEY* key_;
    std::string publicBody_;
    uint64_t id_; // tells the keys apart for the contexts each thread keeps
};

} // namespace devserver
