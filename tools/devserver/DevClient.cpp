/*
 * Sends game API requests over one kept-alive HTTP connection and turns each reply into a Result.
 * Encrypted posts and sign-ins build an envelope from the current uid, udid and clock, then share
 * one sending path. Signing in updates uid and publicKey, which later posts use, so it normally
 * comes first.
 */
#include "DevClient.h"

#include "Crypto.h"
#include "Envelope.h"
#include "engine/base/Base64.h"

#include <chrono>
#include <httplib.h>

namespace devserver {

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

} // namespace

// The key is copied into publicKey before it is moved into builtInKey_. Members initialize in
// declaration order, so declaring builtInKey_ ahead of publicKey would leave publicKey empty.
DevClient::DevClient(const std::string& host, int port, std::string builtInKey, char filler,
                     std::string udidText)
    : udid(std::move(udidText)), publicKey(builtInKey), http_(std::make_unique<httplib::Client>(host, port)),
      builtInKey_(std::move(builtInKey)), filler_(filler) {
    http_->set_connection_timeout(5, 0);
    http_->set_read_timeout(20, 0);
    http_->set_keep_alive(true);
    http_->set_tcp_nodelay(true);
}

DevClient::~DevClient() = default;

DevClient::Result DevClient::parse(int status, const std::string& body) {
    Result r;
    r.status = status;
    // Parsing without exceptions: a body that is not JSON becomes a null answer, for which
    // errnum() gives -1 and ok() is false, while the HTTP status is kept.
    auto j = nlohmann::json::parse(body, nullptr, false);
    r.answer = j.is_discarded() ? nlohmann::json() : j;
    return r;
}

DevClient::Result DevClient::postText(const std::string& path, const std::string& text) {
    auto res = http_->Post(path, text, kJson);
    // No reply at all, such as a refused connection or a timeout, leaves the default status of -1.
    if (!res) {
        return {};
    }
    return parse(res->status, res->body);
}

EnvelopeParams DevClient::envelopeParams() const {
    EnvelopeParams p;
    p.uid = uid;
    p.udid = udid;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    p.nowMillis = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + clockSkewMillis;
    // Derived from the shifted milliseconds so that both fields agree: 5999 ms gives 5 s, and a
    // skew of 1 moves them to 6000 ms and 6 s.
    p.nowSeconds = p.nowMillis / 1000;
    return p;
}

// A refused sign-in leaves the earlier uid and key in place. On success a missing "uid" becomes
// empty, whereas a missing "pubKey" keeps the current key.
DevClient::Result DevClient::login(const std::string& path, const nlohmann::json& body) {
    Result r = postText(path, buildEnvelope(envelopeParams(), body, false, "", filler_));
    if (r.ok() && r.data().is_object()) {
        uid = r.data().value("uid", "");
        publicKey = r.data().value("pubKey", publicKey);
    }
    return r;
}

DevClient::Result DevClient::guestLogin(const std::string& proof) {
    // Uses the built-in key even after a sign-in has replaced publicKey. If encryption fails, an
    // empty "cipher" is sent and the server's answer decides the result.
    auto wrapped = crypto::rsaEncrypt(builtInKey_, proof);
    nlohmann::json body = {{"cipher", engine::base64::encode(wrapped.value_or(""))},
                           {"root", false},
                           {"vpn", false},
                           {"imsi", ""},
                           {"countrycode", "US"}};
    return login("/login", body);
}

DevClient::Result DevClient::post(const std::string& path, const nlohmann::json& body, bool withKey) {
    // An empty key string is what tells the envelope to go without "key".
    return postText(
        path, buildEnvelope(envelopeParams(), body, true, withKey ? publicKey : std::string(), filler_));
}

DevClient::Result DevClient::get(const std::string& path) {
    auto res = http_->Get(path);
    if (!res) {
        return {};
    }
    return parse(res->status, res->body);
}

// The body is returned whatever the HTTP status, so an error page arrives as bytes too; pass
// status to tell them apart. No reply gives an empty string and -1.
std::string DevClient::getBytes(const std::string& path, int* status) {
    auto res = http_->Get(path);
    if (status) {
        *status = res ? res->status : -1;
    }
    return res ? res->body : std::string();
}

void DevClient::closeConnection() {
    http_->stop();
}

} // namespace devserver
