// The primitives of the request envelope on both sides: AES-128-ECB with PKCS#7 padding, RSA-1024
// PKCS#1 v1.5, SHA-256 and random tokens, on OpenSSL 3's EVP interfaces.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devserver::crypto {

// key: the first 16 bytes are used (shorter keys fail). nullopt on failure or bad padding.
std::optional<std::string> aesEncrypt(std::string_view key, std::string_view plain);
std::optional<std::string> aesDecrypt(std::string_view key, std::string_view cipher);

// Encrypts with a public key given as the Base64 body of a SubjectPublicKeyInfo PEM (no armour).
std::optional<std::string> rsaEncrypt(std::string_view publicKeyBody, std::string_view plain);

std::string sha256Hex(std::string_view bytes);
// Uniform random bytes from the system's generator, as lower-case hex (2 characters a byte).
std::string randomHex(std::size_t bytes);
// Uniform in [0, bound); bound > 0.
uint32_t randomBelow(uint32_t bound);
// Comparison whose time does not depend on where the texts differ.
bool constantTimeEquals(std::string_view a, std::string_view b);

} // namespace devserver::crypto
