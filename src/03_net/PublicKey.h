// An RSA public key read once from the Base64 body of its SubjectPublicKeyInfo PEM (no armour lines), so
// that a caller encrypting many short secrets under the same key does not parse it every time.
#pragma once

#include <memory>
#include <string>

struct evp_pkey_st;

class PublicKey {
  public:
    // Null when the body is not a readable public key (the reason goes to the log).
    static std::shared_ptr<const PublicKey> fromBody(const std::string& publicKeyBody);

    ~PublicKey();
    PublicKey(const PublicKey&) = delete;
    PublicKey& operator=(const PublicKey&) = delete;

    evp_pkey_st* get() const { return key_; }

  private:
    explicit PublicKey(evp_pkey_st* key) : key_(key) {}
    evp_pkey_st* key_;
};
