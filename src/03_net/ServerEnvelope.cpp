// The request envelope: common parameters, the AES cipher of the body under a per-request key, the RSA
// cipher of that key. The text is written once, members in ascending key order, so that the long
// Base64 members are never serialised (or scanned) a second time.
#include "bridge/Bridge.h"
#include "model/User.h"
#include "net/ClientConfig.h"
#include "net/CompactJson.h"
#include "net/EncryptionUtil.h"
#include "net/Server.h"
#include "net/ServerClock.h"

using nlohmann::json;

namespace {

void appendQuoted(std::string& out, const std::string& text) {
    netjson::appendCompact(out, json(text));
}

} // namespace

json Server::getCommonParametersJSON() const {
    return commonParameters(netclock::nowMilliseconds());
}

json Server::commonParameters(int64_t milliseconds) const {
    const qn::Bridge* bridge = qn::Bridge::getInstance();
    json common = json::object();
    common["ts"] = std::to_string(milliseconds);
    if (const std::string& uid = User::getUser()->uid; !uid.empty()) {
        common["uid"] = uid;
    }
    common["udid"] = bridge->getUDID();
    common["app"] = bridge->appName;
    common["version"] = bridge->version;
    common["platform"] = "0";
    return common;
}

std::string Server::envelopeText(bool encrypt, const json& body) const {
    const int64_t now = netclock::nowMilliseconds();
    const qn::Bridge* bridge = qn::Bridge::getInstance();
    const std::string& uid = User::getUser()->uid;
    std::string cipher;
    std::string key;
    bool withKey = false;
    std::string data;
    if (!encrypt) {
        data = netjson::compact(body);
    } else {
        // {"data":<body>} written directly: the same text as the compact wrapper object.
        std::string text = "{\"data\":";
        if (body.is_null()) {
            text += "{}";
        } else {
            netjson::appendCompact(text, body);
        }
        text += '}';
        // The per-request key: the time in whole seconds, filled up to 16 characters.
        ClientConfig::shared().ensureLoaded();
        std::string aesKey = std::to_string(now / 1000);
        aesKey.resize(16, ClientConfig::shared().aesFiller);
        cipher = EncryptionUtil::base64Encode(EncryptionUtil::aesEncrypted(aesKey, text));
        if (const std::string& publicKey = User::getUser()->publicKey; !publicKey.empty()) {
            if (publicKey != cachedKeyBody_) {
                cachedKeyBody_ = publicKey;
                cachedKey_ = PublicKey::fromBody(publicKey); // null for an unreadable key: "key" is then ""
            }
            withKey = true;
            if (cachedKey_) {
                key = EncryptionUtil::base64Encode(EncryptionUtil::rsaSignature(aesKey, *cachedKey_));
            }
        }
    }
    // Ascending key order: app, cipher | data, key, platform, ts, udid, uid, version.
    std::string out;
    out.reserve(cipher.size() + data.size() + key.size() + 160);
    out += "{\"app\":";
    appendQuoted(out, bridge->appName);
    if (encrypt) {
        out += ",\"cipher\":\""; // Base64: nothing to escape
        out += cipher;
        out += '"';
    } else {
        out += ",\"data\":";
        out += data;
    }
    if (withKey) {
        out += ",\"key\":\"";
        out += key;
        out += '"';
    }
    out += ",\"platform\":\"0\",\"ts\":\"";
    out += std::to_string(now);
    out += "\",\"udid\":";
    appendQuoted(out, bridge->getUDID());
    if (!uid.empty()) {
        out += ",\"uid\":";
        appendQuoted(out, uid);
    }
    out += ",\"version\":";
    appendQuoted(out, bridge->version);
    out += '}';
    return out;
}
