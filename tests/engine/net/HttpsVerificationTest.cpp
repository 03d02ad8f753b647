// HTTPS verification: a loopback TLS server with a self-signed certificate is refused, unless the
// client is told to trust it, and then only when the certificate names the host.
#include "engine/base/MainQueue.h"
#include "engine/net/HttpClient.h"

#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <thread>

namespace {

// Owns both OpenSSL objects and frees them in its destructor, so it is passed by reference: a copy
// would free the same pointers a second time.
struct SelfSigned {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    explicit SelfSigned(const char* altName = "IP:127.0.0.1") {
        key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        cert = X509_new();
        // The version field counts from zero, so 2 means X.509 v3, the version that allows the
        // extension added below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Validity starts a minute in the past, so a small clock difference can't make the
        // certificate not yet valid, and it ends an hour from now.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer equals subject, so the certificate can act as its own authority when its PEM file
        // is given to the client as the trusted one.
        X509_set_issuer_name(cert, name);
        // Right name, so only the missing trust can fail the handshake.
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, altName)) {
            // X509_add_ext stores a copy, so the extension is still ours to free; -1 appends it.
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // Signing comes last because the signature covers the names, dates, key and extension set
        // above; a later change would invalidate it.
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

// libcurl write callback. The data has no terminating zero, so the length is passed on, and
// returning any count other than the one received would make libcurl abort the transfer.
size_t collect(char* ptr, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(ptr, size * count);
    return size * count;
}

TEST(HttpsVerification, UntrustedCertificateIsAFailedTransfer) {
    SelfSigned identity;
    ASSERT_NE(identity.key, nullptr);
    httplib::SSLServer server(identity.cert, identity.key);
    ASSERT_TRUE(server.is_valid());
    server.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    // Binding before the thread starts makes the port known here, so the URL can be built without
    // waiting for the server loop.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/";

    // Control: the server answers a client that skips verification.
    CURL* easy = curl_easy_init();
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    // This transfer blocks until it ends. Its success shows that the server and its certificate
    // work, so the refusal below can be put down to verification.
    EXPECT_EQ(curl_easy_perform(easy), CURLE_OK);
    curl_easy_cleanup(easy);
    EXPECT_EQ(body, "secret");

    engine::HttpClient client;
    bool called = false, succeed = true;
    std::string data, error;
    engine::RefPtr<engine::HttpRequest> request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setResponseCallback([&](engine::HttpClient*, engine::HttpResponse* response) {
        called = true;
        succeed = response->isSucceed();
        data = response->responseData();
        error = response->errorBuffer();
    });
    client.send(request.get());
    // This thread drains the main queue itself while it waits for the callback. The 20 second
    // limit turns a missing answer into a failed assertion instead of a hang.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!called && std::chrono::steady_clock::now() < deadline) {
        engine::MainQueue::shared().drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(called);
    EXPECT_FALSE(succeed);
    EXPECT_EQ(data, "");
    // The error text must mention the certificate; otherwise a refused connection or a timeout
    // would also pass as a failed transfer.
    EXPECT_NE(error.find("certificate"), std::string::npos) << error;

    client.shutdown();
    // stop() makes listen_after_bind return, so it has to come before join(), which would
    // otherwise wait forever.
    server.stop();
    thread.join();
    request = nullptr;
    engine::AutoreleasePool::current().drain();
}

// The defaults describe a failure with no text, which is also what fetchOverTls returns when no
// answer arrives in time.
struct Outcome {
    bool succeed = false;
    std::string data, error;
};

// One GET through the engine client to a TLS server holding `identity`, trusting `caFile` ("" = the
// system's authorities).
Outcome fetchOverTls(const SelfSigned& identity, const std::string& caFile) {
    httplib::SSLServer server(identity.cert, identity.key);
    server.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    engine::HttpClient client;
    // Set before send, so the request already runs with the chosen authorities.
    client.setCertificateAuthorities(caFile);
    Outcome out;
    bool called = false;
    engine::RefPtr<engine::HttpRequest> request = engine::HttpRequest::create();
    request->setUrl("https://127.0.0.1:" + std::to_string(port) + "/");
    request->setResponseCallback([&](engine::HttpClient*, engine::HttpResponse* response) {
        called = true;
        // The results go into strings owned by out, so the caller can read them after the client
        // and server are gone.
        out = {response->isSucceed(), response->responseData(), response->errorBuffer()};
    });
    client.send(request.get());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!called && std::chrono::steady_clock::now() < deadline) {
        engine::MainQueue::shared().drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    client.shutdown();
    server.stop();
    thread.join();
    request = nullptr;
    engine::AutoreleasePool::current().drain();
    return out;
}

// Writes the certificate alone, without the private key, and returns the path; the caller removes
// the file.
std::string writePem(const SelfSigned& identity, const std::string& name) {
    std::string path = (std::filesystem::temp_directory_path() / name).string();
    FILE* f = std::fopen(path.c_str(), "w");
    PEM_write_X509(f, identity.cert);
    std::fclose(f);
    return path;
}

TEST(HttpsVerification, ATrustedAuthorityLetsTheTransferThroughOnlyForTheNamedHost) {
    SelfSigned right;
    SelfSigned wrongName("DNS:elsewhere.invalid");
    ASSERT_NE(right.key, nullptr);
    ASSERT_NE(wrongName.key, nullptr);
    // The process id in the file names keeps test runs going on at the same time from overwriting
    // each other's certificates.
    const std::string pid = std::to_string(::getpid());
    const std::string rightCa = writePem(right, "https-right-" + pid + ".pem");
    const std::string wrongCa = writePem(wrongName, "https-wrong-" + pid + ".pem");

    Outcome trusted = fetchOverTls(right, rightCa);
    EXPECT_TRUE(trusted.succeed) << trusted.error;
    EXPECT_EQ(trusted.data, "secret");
    // Trusted, but issued for another host: host verification still refuses it.
    Outcome misnamed = fetchOverTls(wrongName, wrongCa);
    EXPECT_FALSE(misnamed.succeed);
    EXPECT_EQ(misnamed.data, "");
    // Trusting one authority does not make a different certificate trusted.
    Outcome other = fetchOverTls(right, wrongCa);
    // The trusted file holds a certificate with the same subject name but another key, so a match
    // by name alone is not enough.
    EXPECT_FALSE(other.succeed);
    std::filesystem::remove(rightCa);
    std::filesystem::remove(wrongCa);
}

} // namespace
