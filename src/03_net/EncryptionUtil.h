// The three primitives of request envelopes: AES-128-ECB encryption of the body, RSA (PKCS#1 v1.5)
// public-key encryption of short secrets, and standard Base64. Stateless; failures give an empty result.
#pragma once

#include "net/CommonData.h"
#include "net/PublicKey.h"

#include <string>

class EncryptionUtil {
  public:
    // AES-128-ECB with PKCS#7 padding. The key is the first 16 bytes of `key` (a shorter key is padded
    // with zero bytes). The result is the plaintext length rounded up to the next multiple of 16, with a
    // whole block of padding when it already is one.
    static CommonData aesEncrypted(const std::string& key, const std::string& plaintext);

    // Despite the name, encrypts: RSA public-key encryption with PKCS#1 v1.5 padding under the key whose
    // Base64 SubjectPublicKeyInfo body (no armour lines) is `publicKeyBody`. Empty when the key cannot
    // be read or the plaintext is longer than the modulus size minus 11 bytes.
    static CommonData rsaSignature(const std::string& plaintext, const std::string& publicKeyBody);

    // The same encryption under a key read beforehand.
    static CommonData rsaSignature(const std::string& plaintext, const PublicKey& publicKey);

    // Standard alphabet with '=' padding, on one line.
    static std::string base64Encode(const CommonData& data);

    // The PEM text that rsaSignature reads: a line feed after every 64 characters of the body (at
    // positions 64, 129, 194, ... of the growing text, unless one is already there), inside the armour.
    static std::string pemFromKeyBody(const std::string& publicKeyBody);
};
