/*
 * Wraps OpenSSL's EVP calls behind functions that take and return whole strings. Both AES
 * directions go through one helper, and RSA encryption first turns a bare Base64 key body into a
 * parsed key that its thread keeps for the next call. The ciphers report failure as nullopt,
 * whereas the random functions abort the process, so their callers have no error to check. The
 * state shared between calls is the AES cipher, fetched once per process, and the key cache, one
 * per thread.
 */
#include "Crypto.h"

#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <vector>

namespace devserver::crypto {

namespace {

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Runs one whole message in the direction given by encrypt. ECB takes no IV, hence the null
// argument at init, and equal plain blocks under one key give equal cipher blocks.
std::optional<std::string> aes(std::string_view key, std::string_view in, bool encrypt) {
    // OpenSSL reads exactly 16 key bytes through the bare pointer and is never told the length, so
    // a shorter view would be read past its end.
    if (key.size() < 16) {
        return std::nullopt;
    }
    // Fetched once: an implicit fetch per call takes the provider registry's locks every time.
    static EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!cipher || !ctx ||
        EVP_CipherInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                          nullptr, encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Room for the padding, which adds 1 to 16 bytes: 5 bytes of plain text become 16, and 16
    // become 32. The surplus is cut off once the real length is known.
    std::string out(in.size() + 32, '\0');
    int n = 0;
    int tail = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    // Update writes the n bytes it can finish and Final appends the last block after them. When
    // decrypting, Final also checks and strips the padding, so a wrong key usually shows up here
    // as a failure.
    if (EVP_CipherUpdate(ctx.get(), dst, &n, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), dst + n, &tail) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

} // namespace

std::optional<std::string> aesEncrypt(std::string_view key, std::string_view plain) {
    return aes(key, plain, true);
}

std::optional<std::string> aesDecrypt(std::string_view key, std::string_view cipher) {
    // Padding makes every cipher text at least one full block long, so an empty or uneven length
    // cannot be decrypted.
    if (cipher.empty() || cipher.size() % 16 != 0) {
        return std::nullopt;
    }
    return aes(key, cipher, false);
}

namespace {

struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};

// Reading a PEM goes through OpenSSL's decoder registry, whose locks dominate when many threads
// encrypt at once; each thread keeps the last key it read.
EVP_PKEY* publicKeyOf(std::string_view body) {
    // The returned pointer belongs to this cache. It stays valid until the same thread asks for a
    // different key, so callers must neither free it nor keep it.
    thread_local std::string cachedBody;
    thread_local std::unique_ptr<EVP_PKEY, PkeyFree> cachedKey;
    if (cachedKey && cachedBody == body) {
        return cachedKey.get();
    }
    std::string pem = "-----BEGIN PUBLIC KEY-----\n";
    // PEM lines hold 64 characters: a body of 150 is split into 64, 64 and 22.
    for (std::size_t i = 0; i < body.size(); i += 64) {
        pem.append(body.substr(i, 64));
        pem.push_back('\n');
    }
    pem += "-----END PUBLIC KEY-----\n";
    // The BIO reads straight from pem without copying it, so pem must stay alive and unchanged
    // until the key is parsed.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                  BIO_free);
    if (!bio) {
        return nullptr;
    }
    std::unique_ptr<EVP_PKEY, PkeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (!key) {
        return nullptr;
    }
    // Replaced only after a successful parse, so an unreadable body leaves the previous key
    // cached.
    cachedKey = std::move(key);
    cachedBody = std::string(body);
    return cachedKey.get();
}

} // namespace

std::optional<std::string> rsaEncrypt(std::string_view publicKeyBody, std::string_view plain) {
    EVP_PKEY* key = publicKeyOf(publicKeyBody);
    if (!key) {
        return std::nullopt;
    }
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key, nullptr),
                                                                    EVP_PKEY_CTX_free);
    std::size_t size = 0;
    // With a null output the encrypt call only reports the largest result size. For a 1024-bit key
    // that is 128 bytes, of which the padding needs at least 11, leaving up to 117 for plain.
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_encrypt(ctx.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(plain.data()),
                         plain.size()) != 1) {
        return std::nullopt;
    }
    std::string out(size, '\0');
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &size,
                         reinterpret_cast<const unsigned char*>(plain.data()), plain.size()) != 1) {
        return std::nullopt;
    }
    // The second call stores the length actually written in size.
    out.resize(size);
    return out;
}

std::string sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    // High half first: the byte 0xa7 becomes "a7", and the 32-byte digest 64 characters.
    for (unsigned int i = 0; i < len; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

std::string randomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) {
        // The generator failing is not recoverable for a server that issues tokens.
        std::abort();
    }
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : raw) {
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

// For bound 10 the limit is 4294967290, so each remainder comes from equally many values. The top
// six values are drawn again, as they would favour the remainders 0 to 5.
uint32_t randomBelow(uint32_t bound) {
    // Rejection sampling keeps the draw uniform.
    const uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    uint32_t v = 0;
    do {
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v) != 1) {
            std::abort();
        }
    } while (v >= limit);
    return v % bound;
}

bool constantTimeEquals(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp takes a single length for both sides, so texts of different sizes must be
    // answered before it.
    if (a.size() != b.size()) {
        return false;
    }
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace devserver::crypto
