#include "Envelope.h"

#include "Body.h"
#include "Crypto.h"
#include "ServerKey.h"
#include "engine/base/Base64.h"

namespace devserver {

namespace {

constexpr std::size_t kMaxFieldLength = 256;

std::optional<std::string> bytesOf(const std::string& base64) {
    auto raw = engine::base64::decode(base64);
    if (!raw) {
        return std::nullopt;
    }
    return std::string(raw->begin(), raw->end());
}

// The decrypted text must be an object whose member "data" is the body.
struct Inner {
    std::optional<nlohmann::json> body;
    bool tooDeep = false;
};
Inner wrapperBody(const std::optional<std::string>& plain) {
    Inner out;
    if (!plain) {
        return out;
    }
    auto parsed = body::parse(*plain);
    out.tooDeep = parsed.tooDeep;
    if (parsed.json && parsed.json->is_object() && parsed.json->contains("data")) {
        out.body = std::move((*parsed.json)["data"]);
    }
    return out;
}

} // namespace

std::string timeKey(int64_t seconds, char filler) {
    std::string key = std::to_string(seconds);
    if (key.size() < 16) {
        key.append(16 - key.size(), filler);
    }
    return key.substr(0, 16);
}

OpenedEnvelope openEnvelope(const std::string& text, const ServerKey& key, char filler) {
    OpenedEnvelope out;
    auto parsed = body::parse(text);
    if (parsed.tooDeep) {
        out.error = Answer::error(kMalformed, "The request is nested too deeply");
        return out;
    }
    if (!parsed.json || !parsed.json->is_object()) {
        out.error = Answer::error(kMalformed, "The request is not a JSON object");
        return out;
    }
    nlohmann::json& j = *parsed.json;
    Envelope e;
    auto ts = body::string(j, "ts", 32);
    auto udid = body::string(j, "udid", kMaxFieldLength);
    // An empty udid is a device without an identifier (a desktop run without its platform side);
    // the uid is still tied to it.
    if (!ts || !udid) {
        out.error = Answer::error(kMalformed, "The request lacks \"ts\" or \"udid\"");
        return out;
    }
    e.ts = *ts;
    e.udid = *udid;
    for (auto [member, field] : {std::pair{"uid", &e.uid}, std::pair{"app", &e.app},
                                 std::pair{"version", &e.version}, std::pair{"platform", &e.platform}}) {
        if (j.contains(member)) {
            auto v = body::string(j, member, kMaxFieldLength);
            if (!v) {
                out.error =
                    Answer::error(kMalformed, std::string("\"") + member + "\" must be a short string");
                return out;
            }
            *field = *v;
        }
    }

    if (!j.contains("cipher")) {
        e.encrypted = false;
        e.body = j.contains("data") ? j["data"] : nlohmann::json();
        out.envelope = std::move(e);
        return out;
    }
    e.encrypted = true;
    auto cipherText = body::string(j, "cipher", SIZE_MAX);
    auto cipher = cipherText ? bytesOf(*cipherText) : std::nullopt;
    if (!cipher) {
        out.error = Answer::error(kMalformed, "\"cipher\" must be Base64 text");
        return out;
    }
    Inner opened;
    if (j.contains("key")) {
        auto keyText = body::string(j, "key", 1024);
        auto wrapped = keyText ? bytesOf(*keyText) : std::nullopt;
        auto aesKey = wrapped ? key.decrypt(*wrapped) : std::nullopt;
        if (wrapped) {
            e.wrappedKey = *wrapped;
        }
        // A key that does not open fails exactly like a body that does not: one answer for both,
        // so that the answers tell nothing about the RSA padding.
        if (aesKey && aesKey->size() == 16) {
            opened = wrapperBody(crypto::aesDecrypt(*aesKey, *cipher));
        }
    } else {
        // The client takes its key from the clock a moment after "ts"; the second may have turned.
        auto millis = body::parseDecimal(e.ts, 0, INT64_MAX);
        if (!millis) {
            out.error = Answer::error(kMalformed, "\"ts\" must be milliseconds in decimal");
            return out;
        }
        for (int64_t s : {*millis / 1000, *millis / 1000 + 1}) {
            opened = wrapperBody(crypto::aesDecrypt(timeKey(s, filler), *cipher));
            if (opened.body || opened.tooDeep) {
                break;
            }
        }
    }
    // Only the holder of the key can make the body nest too deeply, so saying so tells nothing
    // about the key.
    if (opened.tooDeep) {
        out.error = Answer::error(kBadBody, "The request body is nested too deeply");
        return out;
    }
    if (!opened.body) {
        out.error = Answer::error(kUndecryptable, "The request body cannot be decrypted");
        return out;
    }
    e.body = std::move(*opened.body);
    out.envelope = std::move(e);
    return out;
}

std::string buildEnvelope(const EnvelopeParams& p, const nlohmann::json& body, bool encrypt,
                          const std::string& publicKeyBody, char filler) {
    nlohmann::json e = {{"ts", std::to_string(p.nowMillis)},
                        {"udid", p.udid},
                        {"app", p.app},
                        {"version", p.version},
                        {"platform", "0"}};
    if (!p.uid.empty()) {
        e["uid"] = p.uid;
    }
    if (!encrypt) {
        e["data"] = body;
        return e.dump();
    }
    nlohmann::json wrapper = {{"data", body.is_null() ? nlohmann::json::object() : body}};
    std::string aesKey = timeKey(p.nowSeconds, filler);
    auto cipher = crypto::aesEncrypt(aesKey, wrapper.dump());
    e["cipher"] = engine::base64::encode(cipher.value_or(""));
    if (!publicKeyBody.empty()) {
        auto wrapped = crypto::rsaEncrypt(publicKeyBody, aesKey);
        e["key"] = engine::base64::encode(wrapped.value_or(""));
    }
    return e.dump();
}

} // namespace devserver
