// Building and serialising one encrypted request envelope (common parameters, the AES cipher of the body,
// the RSA cipher of the per-request key, Base64 of both, compact JSON) against the bare crypto work it
// needs: one RSA-1024 public encryption of a 16-byte key with an already loaded key, the AES-128-ECB
// encryption of the same body text, and the Base64 of both. The argument is the body's size in bytes
// (0, 1 KB, 16 KB of text). Measured side by side in each iteration (SideBySide); `ratio` is envelope
// over bare.
#include "SideBySide.h"
#include "engine/storage/FileUtils.h"
#include "model/JsonRead.h"
#include "model/User.h"
#include "net/ClientConfig.h"
#include "net/Server.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

std::string publicKeyBody(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(n));
    BIO_free(bio);
    std::string body;
    for (std::size_t start = 0; start < pem.size();) {
        std::size_t end = pem.find('\n', start);
        end = end == std::string::npos ? pem.size() : end;
        const std::string line = pem.substr(start, end - start);
        if (line.rfind("-----", 0) != 0) {
            body += line;
        }
        start = end + 1;
    }
    return body;
}

std::string base64(const unsigned char* data, std::size_t size) {
    std::string out(4 * ((size + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    return out;
}

// The bare work: what any client must compute for one envelope.
std::size_t bareCrypto(EVP_PKEY* key, const std::string& aesKey, const std::string& text) {
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    std::vector<unsigned char> cipher(text.size() + 16);
    int a = 0;
    int b = 0;
    EVP_EncryptInit_ex(c, EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char*>(aesKey.data()),
                       nullptr);
    EVP_EncryptUpdate(c, cipher.data(), &a, reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size()));
    EVP_EncryptFinal_ex(c, cipher.data() + a, &b);
    EVP_CIPHER_CTX_free(c);

    EVP_PKEY_CTX* p = EVP_PKEY_CTX_new(key, nullptr);
    std::size_t n = 0;
    EVP_PKEY_encrypt_init(p);
    EVP_PKEY_CTX_set_rsa_padding(p, RSA_PKCS1_PADDING);
    EVP_PKEY_encrypt(p, nullptr, &n, reinterpret_cast<const unsigned char*>(aesKey.data()), aesKey.size());
    std::vector<unsigned char> rsa(n);
    EVP_PKEY_encrypt(p, rsa.data(), &n, reinterpret_cast<const unsigned char*>(aesKey.data()), aesKey.size());
    EVP_PKEY_CTX_free(p);

    return base64(cipher.data(), static_cast<std::size_t>(a + b)).size() + base64(rsa.data(), n).size();
}

// A body of about `size` bytes of text: none at all (sent as an empty object), or a feedback text.
json bodyOfSize(std::size_t size) {
    if (size == 0) {
        return json();
    }
    std::string text;
    for (std::size_t i = 0; text.size() < size; ++i) {
        text += static_cast<char>('a' + static_cast<int>(i % 26));
    }
    return json{{"feedback", text}};
}

void BM_EncryptedEnvelope(benchmark::State& state) {
    // The committed client configuration, found through the resource search path as the game does.
    engine::FileUtils::shared().setSearchPaths({std::string(SLICE_SOURCE_DIR) + "/resources/res"});
    if (!ClientConfig::shared().load()) {
        state.SkipWithError("cannot read the client configuration");
        return;
    }
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(1024), &EVP_PKEY_free);
    User::getUser()->uid = "u1234567";
    User::getUser()->publicKey = publicKeyBody(key.get());
    const json body = bodyOfSize(static_cast<std::size_t>(state.range(0)));
    const std::string text = jsonread::compact(json{{"data", body.is_null() ? json::object() : body}});
    const std::string aesKey = "1700000000xxxxxx";
    Server* server = Server::getServer();

    SideBySide sides(state, 1);
    sides.run([&] { benchmark::DoNotOptimize(server->envelopeText(true, body)); },
              [&] { benchmark::DoNotOptimize(bareCrypto(key.get(), aesKey, text)); });
    sides.publish(1, "envelope");
}
BENCHMARK(BM_EncryptedEnvelope)
    ->Arg(0)
    ->Arg(1024)
    ->Arg(16384)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
