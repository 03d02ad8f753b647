// A throwaway RSA-1024 key pair made at test time (no private key is ever committed): the public key as
// the Base64 body the client configuration holds, and decryption for checking what the client sent.
#pragma once

#include <memory>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <optional>
#include <string>
#include <vector>

namespace testkey {

class KeyPair {
  public:
    // Writes the public half as PEM into memory and joins its lines without the BEGIN and END
    // markers, leaving the Base64 body as one line.
    explicit KeyPair(int bits = 1024) : key_(EVP_RSA_gen(bits), &EVP_PKEY_free) {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, key_.get());
        char* data = nullptr;
        const long n = BIO_get_mem_data(bio, &data);
        // The data pointer refers to memory owned by the BIO, so the text is copied before
        // BIO_free. The length is passed because the buffer need not end in a NUL.
        const std::string pem(data, static_cast<std::size_t>(n));
        BIO_free(bio);
        for (const std::string& line : split(pem)) {
            if (line.rfind("-----", 0) != 0) {
                body_ += line;
            }
        }
    }
    const std::string& publicKeyBody() const { return body_; }

    // Returns nullopt when OpenSSL reports a failure, so a test can compare the result without
    // catching anything.
    std::optional<std::string> decrypt(const std::vector<uint8_t>& cipher) const {
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key_.get(), nullptr),
                                                                        &EVP_PKEY_CTX_free);
        // The first EVP_PKEY_decrypt call has no output buffer and only reports the room needed,
        // 128 bytes for a 1024-bit key.
        std::size_t n = 0;
        if (EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
            EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
            EVP_PKEY_decrypt(ctx.get(), nullptr, &n, cipher.data(), cipher.size()) != 1) {
            return std::nullopt;
        }
        std::string out(n, '\0');
        if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n, cipher.data(),
                             cipher.size()) != 1) {
            return std::nullopt;
        }
        // The second call sets n to the real length. PKCS#1 v1.5 padding takes at least 11 bytes,
        // so at most 117 of the 128 remain.
        out.resize(n);
        return out;
    }

  private:
    // A final newline adds no empty line, and a last line without one is kept: "a\nb\n" and "a\nb"
    // both give "a" and "b".
    static std::vector<std::string> split(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) {
                end = text.size();
            }
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
    std::string body_;
};

// AES-128-ECB decryption with PKCS#7 padding; nullopt when the padding is wrong.
inline std::optional<std::string> aesDecrypt(const std::string& key16, const std::vector<uint8_t>& cipher) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    // A decryption update may write up to one 16-byte block more than its input, so the spare 32
    // bytes are ample.
    std::string out(cipher.size() + 32, '\0');
    int a = 0;
    int b = 0;
    // The size is checked first because OpenSSL takes 16 bytes from the key pointer without
    // knowing how long the string is.
    if (key16.size() != 16 ||
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr,
                           reinterpret_cast<const unsigned char*>(key16.data()), nullptr) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &a, cipher.data(),
                          static_cast<int>(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + a, &b) != 1) {
        return std::nullopt;
    }
    // The update holds back the last block until its padding is checked. For a 20-byte text in 32
    // bytes of cipher, a is 16 and b is 4.
    out.resize(static_cast<std::size_t>(a + b));
    return out;
}

} // namespace testkey
