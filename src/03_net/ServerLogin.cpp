// The login of Server: the plain envelope, the path by how the player signed in, and the answer into
// User and Player.
#include "bridge/Bridge.h"
#include "model/JsonRead.h"
#include "model/User.h"
#include "model/Wallet.h"
#include "net/ClientConfig.h"
#include "net/EncryptionUtil.h"
#include "net/Server.h"
#include "net/ServerAnswer.h"

using nlohmann::json;

namespace {

// What the login keeps and sends back later is within its limits, and the level is one with rounds.
bool withinLimits(const json& data) {
    using namespace serveranswer;
    return textWithin(data, "uid", answer_limits::isIdentifier) &&
           textWithin(data, "inviter",
                      [](const std::string& t) { return t.empty() || answer_limits::isIdentifier(t); }) &&
           textWithin(data, "pubKey", answer_limits::isKey) && levelWithin(data);
}

} // namespace

void Server::loginWith(User* user, std::function<void(bool, std::string)> callback) {
    const qn::Bridge* bridge = qn::Bridge::getInstance();
    json body = json::object();
    if (user->from == static_cast<int32_t>(qn::Bridge::LoginWith::Guest)) {
        // The guest proof always goes under the built-in key, which the configuration holds.
        ClientConfig& config = ClientConfig::shared();
        config.ensureLoaded();
        body["cipher"] =
            EncryptionUtil::base64Encode(EncryptionUtil::rsaSignature(config.guestProof(), config.publicKey));
    }
    if (!user->idToken.empty()) {
        body["accesstoken"] = user->idToken;
    }
    body["root"] = bridge->isRoot();
    body["vpn"] = bridge->isVPN();
    body["imsi"] = bridge->getIMSI();
    body["countrycode"] = bridge->getCountryCode();
    const char* path = user->from == static_cast<int32_t>(qn::Bridge::LoginWith::Google) ? "/login/google"
                       : user->from == static_cast<int32_t>(qn::Bridge::LoginWith::Facebook)
                           ? "/login/facebook"
                           : "/login";
    post(path, false, std::move(body),
         answered(std::move(callback), {false, ""}, [user](bool ok, json data, const auto& callback) {
             if (!ok || !data.is_object()) {
                 callback(false, jsonread::compact(data));
                 return;
             }
             if (!withinLimits(data)) {
                 callback(false, ""); // nothing of it is kept: the next login sends what was there
                 return;
             }
             using namespace jsonread;
             if (readString(data, "uid", user->uid)) {
                 user->invitationCode = user->uid;
             }
             readString(data, "inviter", user->inviterUid);
             double flag = 0;
             if (readDouble(data, "firstLogin", flag)) {
                 user->newcomer = flag > 0;
             }
             if (readDouble(data, "black", flag)) {
                 user->black = flag > 0;
             }
             readString(data, "pubKey", user->publicKey);
             const auto whole = [&data](const char* key) {
                 int32_t value = 0;
                 return readInt(data, key, value) ? std::optional<int32_t>(value) : std::nullopt;
             };
             user->synchronize();
             Wallet::setFromLogin(whole("coin"), whole("diamond"), whole("level"));
             callback(true, "");
         }));
}
