/*
 * Encrypts text through OpenSSL, with AES-128 in ECB mode or with an RSA public key, and encodes
 * binary results as Base64. OpenSSL objects made here are held by owners that free them on every
 * return path. A failed encryption is logged and gives an empty CommonData; a key that cannot be
 * read gives null. The RSA overload taking a PublicKey uses a key already parsed, so several calls
 * can share one parse.
 */
#include "net/EncryptionUtil.h"

#include "engine/base/Base64.h"
#include "engine/base/Log.h"

#include <array>
#include <memory>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <vector>

namespace {

struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};

// The crypto library's text for its most recent error, at most 512 bytes, and the queue cleared.
std::string lastCryptoError() {
    std::array<char, 512> text{};
    // The code is read before the queue is cleared; 0 means OpenSSL recorded nothing, as when a
    // caller's own size check failed.
    const unsigned long code = ERR_peek_last_error();
    ERR_error_string_n(code, text.data(), text.size());
    ERR_clear_error();
    return code == 0 ? std::string("unknown error") : std::string(text.data());
}

} // namespace

CommonData EncryptionUtil::aesEncrypted(const std::string& key, const std::string& plaintext) {
    std::array<unsigned char, 16> rawKey{};
    // Exactly 16 key bytes are used: longer keys are cut, and shorter ones keep zero bytes at the
    // end, so "abc" is followed by 13 of them.
    for (std::size_t i = 0; i < rawKey.size() && i < key.size(); ++i) {
        rawKey[i] = static_cast<unsigned char>(key[i]);
    }
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, rawKey.data(), nullptr) != 1) {
        engine::logError("aes: " + lastCryptoError());
        return {};
    }
    // Scratch of the plaintext length plus 64 bytes receives the update and final output.
    std::vector<unsigned char> out(plaintext.size() + 64);
    int written = 0;
    int tail = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(plaintext.data());
    // The size test comes first because EVP_EncryptUpdate takes an int length, and the cast must
    // not overflow.
    if (plaintext.size() > static_cast<std::size_t>(INT32_MAX - 64) ||
        EVP_EncryptUpdate(ctx.get(), out.data(), &written, in, static_cast<int>(plaintext.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        engine::logError("aes: " + lastCryptoError());
        return {};
    }
    // Both counts are needed: OpenSSL's default padding adds 1 to 16 bytes in the final step, so
    // 16 bytes of text give 32 of cipher text.
    return CommonData(out.data(), static_cast<uint64_t>(written) + static_cast<uint64_t>(tail));
}

std::string EncryptionUtil::pemFromKeyBody(const std::string& publicKeyBody) {
    std::string body = publicKeyBody;
    // Breaks the body into lines of 64 characters. The step is 65 because each inserted newline
    // shifts the rest by one: breaks fall at 64, then 129. A body already wrapped this way has its
    // newlines there and is left alone.
    for (std::size_t pos = 64; pos < publicKeyBody.size(); pos += 65) {
        if (body[pos] != '\n') {
            body.insert(pos, 1, '\n');
        }
    }
    return "-----BEGIN PUBLIC KEY-----\n" + body + "\n-----END PUBLIC KEY-----\n";
}

std::shared_ptr<const PublicKey> PublicKey::fromBody(const std::string& publicKeyBody) {
    const std::string pem = EncryptionUtil::pemFromKeyBody(publicKeyBody);
    // The BIO reads `pem` in place without copying, so `pem` must outlive it.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    EVP_PKEY* key = bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    if (key == nullptr) {
        engine::logWarning("rsa: cannot read the public key: " + lastCryptoError());
        return nullptr;
    }
    return std::shared_ptr<const PublicKey>(new PublicKey(key));
}

PublicKey::~PublicKey() {
    EVP_PKEY_free(key_);
}

CommonData EncryptionUtil::rsaSignature(const std::string& plaintext, const std::string& publicKeyBody) {
    const auto key = PublicKey::fromBody(publicKeyBody);
    return key ? rsaSignature(plaintext, *key) : CommonData();
}

CommonData EncryptionUtil::rsaSignature(const std::string& plaintext, const PublicKey& publicKey) {
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new(publicKey.get(), nullptr));
    std::size_t outLength = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(plaintext.data());
    // The encrypt call with a null output only asks for the buffer size needed. PKCS #1 padding
    // takes at least 11 bytes of the key's length, so a 2048-bit key encrypts at most 256 - 11 =
    // 245 bytes; longer text fails.
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_encrypt(ctx.get(), nullptr, &outLength, in, plaintext.size()) != 1) {
        engine::logWarning("rsa: " + lastCryptoError());
        return {};
    }
    std::vector<unsigned char> out(outLength);
    if (EVP_PKEY_encrypt(ctx.get(), out.data(), &outLength, in, plaintext.size()) != 1) {
        engine::logWarning("rsa: " + lastCryptoError());
        return {};
    }
    // The second call sets outLength to the bytes really written, so it is used here instead of
    // out.size().
    return CommonData(out.data(), outLength);
}

std::string EncryptionUtil::base64Encode(const CommonData& data) {
    return engine::base64::encode(data.startPoint(), static_cast<std::size_t>(data.size()));
}
