/*
 * Talks to the game server: each operation builds a JSON body, sends it and turns the answer into
 * plain values for its callback, some also updating User, Player or Store. A POST goes from post
 * through envelope and send, and its answer comes back through deliver, which splits it into
 * success with the payload or failure with the whole document. The two round requests pass through
 * sendResending, which repeats them until a transfer succeeds. Image downloads and the promotion
 * query call send directly and read the raw body themselves.
 */
#include "net/Server.h"

#include "bridge/Bridge.h"
#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/FileUtils.h"
#include "model/JsonRead.h"
#include "model/Player.h"
#include "model/Store.h"
#include "model/User.h"
#include "net/ClientConfig.h"
#include "net/EncryptionUtil.h"
#include "net/MainThreadDelay.h"
#include "net/PublicKey.h"

#include <algorithm>
#include <filesystem>
#include <openssl/evp.h>
#include <random>

using nlohmann::json;

namespace {

constexpr const char* kContentType = "Content-Type: application/json; charset=utf-8";
constexpr int kConnectTimeoutSeconds = 20;
// Longest cache file name kept as the URL's Base64; longer URLs are named by their digest.
constexpr std::size_t kMaxEncodedName = 200;

// Wall-clock time, because the server receives it as "ts"; the pauses between re-sends are
// measured on the steady clock instead.
int64_t nowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// No value means the key is missing or not an array. An empty array is a valid answer and gives an
// empty list, which callers report as success.
template <class T> std::optional<std::vector<T>> readList(const json& data, std::string_view key) {
    const json* list = jsonread::array(data, key);
    if (list == nullptr) {
        return std::nullopt;
    }
    std::vector<T> out;
    out.reserve(list->size());
    for (const json& element : *list) {
        T value;
        from_json(element, value);
        out.push_back(std::move(value));
    }
    return out;
}

// The handler of a list operation: the named array of the payload, converted element by element, or
// (false, empty list) when the request failed or the key is absent or not an array.
template <class T>
Server::Callback listReader(const char* key, std::function<void(bool, std::vector<T>)> callback) {
    return [key, callback = std::move(callback)](bool ok, json data) {
        // A failed request is not searched for the list, since its JSON is then the whole answer
        // document and not the payload.
        auto list = ok ? readList<T>(data, key) : std::nullopt;
        // Moving the list out leaves the optional engaged, so has_value gives the same answer
        // whichever argument is evaluated first.
        callback(list.has_value(), std::move(list).value_or(std::vector<T>{}));
    };
}

// Payloads whose keys are all optional: an object, or nothing at all.
bool objectOrNull(const json& data) {
    // Null has to pass because deliver hands over a null value when a successful answer has no
    // "data" member.
    return data.is_object() || data.is_null();
}

// The "balance" object of an answer into Player, then saved.
void applyBalance(const json& data) {
    // An answer without a balance leaves Player untouched and saves nothing.
    const json* balance = jsonread::object(data, "balance");
    if (balance == nullptr) {
        return;
    }
    Player* player = Player::getPlayer();
    jsonread::readInt(*balance, "coin", player->coins);
    jsonread::readInt(*balance, "diamond", player->diamonds);
    player->synchronize();
}

// A path segment must not be able to leave its segment: '/', '?', '#', '%', spaces and controls are
// percent-encoded; everything else (a server-issued uid is plain letters and digits) passes unchanged.
std::string pathSegment(const std::string& text) {
    // Encoding '%' itself keeps text that already looks encoded as it is: "a/b" becomes "a%2Fb",
    // while "a%2Fb" becomes "a%252Fb" and does not turn into a slash at the other end.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Where char is signed, a byte of 0x80 or more would be negative and index kHex out of
        // range. As unsigned, the UTF-8 bytes C3 A9 become "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f || ch == '/' || ch == '?' || ch == '#' || ch == '%' || ch == '\\') {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

// A query value cannot end its parameter or add another: everything but letters, digits and "-._~"
// is percent-encoded (an application name has spaces; a device id could hold '&').
std::string queryValue(const std::string& text) {
    // "Fruit & Co" becomes "Fruit%20%26%20Co". A '+' is encoded too, so it cannot be read back as
    // a space.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || ch == '-' ||
            ch == '.' || ch == '_' || ch == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The 32 digest bytes become 64 lower-case characters, high half first: 0xAF gives "af".
std::string sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

// The server's answer document: success is an integer "errno" of 0, and the payload is "data".
struct Answer {
    bool ok = false;
    bool hasData = false; // the document has a "data" member
    json whole;           // the parsed document; null when empty or not JSON

    // The const operator[] of the JSON library cannot add a missing key, and asking it for one is
    // undefined, hence the condition.
    const json& data() const { return whole["data"]; } // only when hasData
};

// The body is parsed even after a failed transfer, so the caller still gets whatever document
// came. {"errno":0} is a success without data, while {"errno":"0","data":{}} is a failure that has
// data, because the number must not be text.
Answer interpret(bool transferOk, const std::string& bytes) {
    Answer a;
    if (!bytes.empty()) {
        a.whole = jsonread::parse(bytes).value_or(json());
    }
    const json* errnoValue = jsonread::member(a.whole, "errno");
    a.ok = transferOk && errnoValue != nullptr &&
           (errnoValue->is_number_integer() || errnoValue->is_number_unsigned()) &&
           jsonread::toInt64(*errnoValue) == 0;
    a.hasData = a.whole.is_object() && a.whole.contains("data");
    return a;
}

// The error_code overload answers false for a missing or unreadable path where the other one could
// throw.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

// One request on its way through repeated tries. It is shared by the transfer in flight and the
// delayed task that follows it, so the bytes and the failure count live on between tries.
struct Server::Resend {
    OutgoingRequest request;
    TransportDone done;
    int failures = 0;
};

// Never destroyed, so the handlers that capture the server stay valid however late an answer
// arrives.
Server* Server::getServer() {
    static Server* server = new Server();
    return server;
}

Server::Server() {
    engine::HttpClient::shared().setTimeoutForConnect(kConnectTimeoutSeconds);
}

// While a transport is set, send gives it every request in place of the HTTP client; an empty
// function brings the client back.
void Server::setTransportForTesting(Transport transport) {
    transport_ = std::move(transport);
}

void Server::setLogObserverForTesting(std::function<void(const std::string&)> observer) {
    logObserver_ = std::move(observer);
}

void Server::setResendPauseForTesting(std::chrono::milliseconds first, std::chrono::milliseconds ceiling) {
    firstPause_ = first;
    pauseCeiling_ = ceiling;
}

void Server::log(const std::string& line) const {
    qn::Bridge::getInstance()->print(line);
    if (logObserver_) {
        logObserver_(line);
    }
}

std::string Server::baseUrl() const {
    ClientConfig::shared().ensureLoaded();
    return ClientConfig::shared().apiBaseUrl;
}

json Server::getCommonParametersJSON() const {
    return commonParameters(nowMilliseconds());
}

// The time is passed in so that envelope can use one instant for both "ts" and its key. "uid" is
// left out while nobody is signed in, and "ts" is text, not a number.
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

std::string Server::redactedForLog(const json& envelope) {
    if (!envelope.is_object() || !envelope.contains("data") || !envelope["data"].is_object()) {
        return jsonread::compact(envelope);
    }
    // Works on a copy, since the envelope itself still has to be sent with the real values.
    json copy = envelope;
    for (const char* secret : {"accesstoken", "cipher"}) {
        if (copy["data"].contains(secret)) {
            copy["data"][secret] = "<redacted>";
        }
    }
    return jsonread::compact(copy);
}

// The pause doubles with each failure up to the ceiling. With a first pause of 1000 ms and a
// ceiling of 5000 ms, failures 1 to 4 give 1000, 2000, 4000 and 5000 ms. The jitter comes after
// the cap, so the fourth pause lies between 3750 and 6250 ms.
std::chrono::milliseconds Server::nextPause(int failures) {
    static std::minstd_rand random{std::random_device{}()};
    double pause = static_cast<double>(firstPause_.count());
    // Stopping at the ceiling keeps the loop short and the number small, however long the failures
    // go on.
    for (int i = 1; i < failures && pause < static_cast<double>(pauseCeiling_.count()); ++i) {
        pause *= 2;
    }
    pause = std::min(pause, static_cast<double>(pauseCeiling_.count()));
    // Jitter of +-25 % keeps many clients from coming back in step.
    pause *= std::uniform_real_distribution<double>(0.75, 1.25)(random);
    return std::chrono::milliseconds(static_cast<int64_t>(pause));
}

void Server::send(OutgoingRequest request, TransportDone done) {
    // Nothing thrown by a handler may reach the engine's frame loop.
    TransportDone guarded = [done = std::move(done)](bool transferOk, long status, std::string body) {
        try {
            done(transferOk, status, std::move(body));
        } catch (const std::exception& e) {
            engine::logError(std::string("server: a response handler failed: ") + e.what());
        }
    };
    // A test transport gets the same guarded handler as the HTTP client, so exceptions are treated
    // alike in both.
    if (transport_) {
        transport_(request, std::move(guarded));
        return;
    }
    engine::HttpRequest* http = engine::HttpRequest::create();
    http->setRequestType(request.post ? engine::HttpRequest::Type::Post : engine::HttpRequest::Type::Get);
    http->setUrl(request.url);
    http->setHeaders(request.headers);
    http->setRequestData(request.body);
    http->setResponseCallback([guarded](engine::HttpClient*, engine::HttpResponse* response) {
        guarded(response->isSucceed(), response->responseCode(), response->responseData());
    });
    engine::HttpClient::shared().send(http);
}

// Tries again after every failed transfer, with no limit on the count, so the caller's handler
// stays uncalled until one succeeds. A server that answers with an error code has still answered:
// that goes to the handler and is not repeated.
void Server::sendResending(std::shared_ptr<Resend> resend) {
    send(resend->request, [this, resend](bool transferOk, long status, std::string body) {
        if (!transferOk) {
            // Offline: the same bytes go again after a pause that grows, never in a tight loop.
            ++resend->failures;
            const auto pause = nextPause(resend->failures);
            engine::logWarning("server: " + resend->request.url + " failed, re-sending in " +
                               std::to_string(pause.count()) + " ms");
            // The task holds the shared record, which keeps the request alive during the pause
            // when no transfer does.
            net::runOnMainThreadAfter(pause, [this, resend] { sendResending(resend); });
            return;
        }
        resend->done(transferOk, status, std::move(body));
    });
}

// A plain envelope carries the body under "data". An encrypted one carries the same "data" object
// as text under "cipher", with the common parameters readable beside it in both forms.
json Server::envelope(bool encrypt, json body) const {
    const int64_t now = nowMilliseconds();
    json envelope = commonParameters(now);
    if (!encrypt) {
        envelope["data"] = std::move(body);
        return envelope;
    }
    // An operation without parameters passes null; encrypted, it is sent as {"data":{}} and not as
    // {"data":null}.
    if (body.is_null()) {
        body = json::object();
    }
    const std::string text = jsonread::compact(json{{"data", std::move(body)}});
    // The per-request key: the time in whole seconds, filled up to 16 characters.
    ClientConfig::shared().ensureLoaded();
    // Uses the same instant as "ts": at 1700000000123 ms the key starts with the ten digits
    // 1700000000 and six filler characters follow.
    std::string key = std::to_string(now / 1000);
    key.resize(16, ClientConfig::shared().aesFiller);
    envelope["cipher"] = EncryptionUtil::base64Encode(EncryptionUtil::aesEncrypted(key, text));
    // The public key comes with the login answer. Without one the envelope has no "key" member at
    // all.
    if (const std::string& publicKey = User::getUser()->publicKey; !publicKey.empty()) {
        // The key is parsed again only when its text changes, for instance after another account
        // signs in. A failed parse is remembered as well, so it is not retried on every request.
        if (publicKey != cachedKeyBody_) {
            cachedKeyBody_ = publicKey;
            cachedKey_ = PublicKey::fromBody(publicKey); // null for an unreadable key: "key" is then ""
        }
        envelope["key"] = cachedKey_
                              ? EncryptionUtil::base64Encode(EncryptionUtil::rsaSignature(key, *cachedKey_))
                              : std::string();
    }
    return envelope;
}

std::string Server::envelopeText(bool encrypt, json body) const {
    return jsonread::compact(envelope(encrypt, std::move(body)));
}

// Decides what a callback sees: on success the payload, or null when there is none; on failure the
// whole answer document. For {"errno":5,"desc":"used"} the callback gets false and that document,
// which is why failure handlers find "desc" at its top level.
void Server::deliver(bool transferOk, const std::string& bytes, bool logFailedTransfer,
                     const Callback& callback) const {
    Answer answer = interpret(transferOk, bytes);
    if (answer.ok) {
        json data = answer.hasData ? answer.data() : json();
        if (answer.hasData) {
            log("response json: \n" + jsonread::compact(data));
        }
        callback(true, std::move(data));
        return;
    }
    // A refusal by the server is always logged, a failed transfer only when the caller asks for
    // it; the latter is written as "null" even if some bytes arrived.
    if (transferOk || logFailedTransfer) {
        log("response json: \n" +
            (transferOk && answer.hasData ? jsonread::compact(answer.data()) : std::string("null")));
    }
    callback(false, std::move(answer.whole));
}

void Server::post(const std::string& path, bool encrypt, json body, Callback callback) {
    const std::string url = baseUrl() + path;
    log("API: " + url);
    // Built once and used for both the log and the body, so a re-sent request keeps its first time
    // stamp and key.
    const json env = envelope(encrypt, std::move(body));
    OutgoingRequest request;
    request.post = true;
    request.url = url;
    request.headers = {kContentType};
    request.body = jsonread::compact(env);
    // An encrypted envelope has no "data" to redact and is logged as sent. A plain one, such as
    // the login's, goes through the redaction first.
    log("request json: \n" + (encrypt ? request.body : redactedForLog(env)));

    auto handle = [this, callback = std::move(callback)](bool transferOk, long, std::string bytes) {
        deliver(transferOk, bytes, false, callback);
    };
    // Just these two paths are sent again after a failed transfer; for any other path the callback
    // hears of the failure at once.
    if (path == "/game/start" || path == "/game/end") {
        sendResending(std::make_shared<Resend>(Resend{std::move(request), std::move(handle), 0}));
    } else {
        send(std::move(request), std::move(handle));
    }
}

// Sends no envelope, so none of the common parameters go along. Keys and values are joined as they
// are and must already be fit for a URL: pageNum 2 and pageSize 20 give "?pageNum=2&pageSize=20".
// The log line shows the address without them.
void Server::get(const std::string& path, const std::map<std::string, std::string>& parameters,
                 Callback callback) {
    std::string url = baseUrl() + path;
    log("API: " + url);
    char separator = '?';
    for (const auto& [key, value] : parameters) { // std::map: ascending key order
        url += separator;
        url += key + "=" + value;
        separator = '&';
    }
    OutgoingRequest request;
    request.url = url;
    send(std::move(request),
         [this, callback = std::move(callback)](bool transferOk, long, std::string bytes) {
             deliver(transferOk, bytes, true, callback); // unlike a POST, a GET logs a failed transfer too
         });
}

// --- Login -------------------------------------------------------------------------------------------

void Server::loginWith(User* user, std::function<void(bool, std::string)> callback) {
    // The handler below keeps the bare user pointer and writes through it, so the user must
    // outlive the request.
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
    // Any kind of account other than Google and Facebook, the guest included, uses the general
    // path.
    const char* path = user->from == static_cast<int32_t>(qn::Bridge::LoginWith::Google) ? "/login/google"
                       : user->from == static_cast<int32_t>(qn::Bridge::LoginWith::Facebook)
                           ? "/login/facebook"
                           : "/login";
    // Sent as a plain envelope: the public key that encrypted envelopes use for "key" arrives in
    // this very answer.
    post(path, false, std::move(body), [user, callback = std::move(callback)](bool ok, json data) {
        // A successful answer whose payload is not an object counts as a failed login, and the
        // callback gets its JSON as the error text.
        if (!ok || !data.is_object()) {
            callback(false, jsonread::compact(data));
            return;
        }
        using namespace jsonread;
        Player* player = Player::getPlayer();
        // The player's own uid doubles as the invitation code, so both change together.
        if (readString(data, "uid", user->uid)) {
            user->invitationCode = user->uid;
        }
        readString(data, "inviter", user->inviterUid);
        double flag = 0;
        // The flag comes as a number, and anything above zero means yes.
        if (readDouble(data, "firstLogin", flag)) {
            user->newcomer = flag > 0;
        }
        if (readDouble(data, "black", flag)) {
            user->black = flag > 0;
        }
        readString(data, "pubKey", user->publicKey);
        readInt(data, "coin", player->coins);
        readInt(data, "diamond", player->diamonds);
        readInt(data, "level", player->level);
        // Both models are saved before the callback runs, so what it starts already works with the
        // new account.
        user->synchronize();
        player->synchronize();
        callback(true, "");
    });
}

// --- Catalogue ---------------------------------------------------------------------------------------

void Server::fetchGlobalConfig(std::function<void(bool, json)> callback) {
    post("/config", true, json(), [callback = std::move(callback)](bool ok, json data) {
        // The configuration sits one level down, in the payload's "config" member. The pointer
        // leads into data, so the object is copied out for the callback.
        const json* config = jsonread::object(data, "config");
        if (!ok || config == nullptr) {
            callback(false, json());
            return;
        }
        callback(true, *config);
    });
}

void Server::weaponList(std::function<void(bool, std::vector<Weapon>)> callback) {
    post("/weapons", true, json{{"type", 0}}, listReader<Weapon>("weapons", std::move(callback)));
}

// Answers the weapon's place in the armory, or -1 with false. The level travels under the name
// "type".
void Server::getWeapon(bool isAd, int32_t level, std::function<void(bool, int32_t)> callback) {
    post("/weapon/random", true, json{{"type", level}, {"isAd", isAd ? 1 : 0}},
         [callback = std::move(callback)](bool ok, json data) {
             std::string id;
             if (!ok || !jsonread::readString(data, "id", id)) {
                 callback(false, -1);
                 return;
             }
             // Applied before the code is looked up, so the new balance stands even when the
             // weapon turns out to be unknown.
             applyBalance(data);
             const int32_t index = Weapon::indexOf(id);
             if (index < 0) { // a code that does not name an armory place
                 callback(false, -1);
                 return;
             }
             Store* store = Store::getStore();
             // A place beyond the stored list is still reported as a success, with nothing to
             // unlock: with three weapons stored, place 5 gives true and 5.
             if (static_cast<std::size_t>(index) < store->weapons.size()) {
                 store->weapons[static_cast<std::size_t>(index)].unlock = true;
             }
             store->synchronize();
             callback(true, index);
         });
}

void Server::wheelList(std::function<void(bool, std::vector<Wheel>)> callback) {
    post("/lucky-wheel/rewards", true, json(),
         [read = listReader<Wheel>("rewards", std::move(callback))](bool ok, json data) {
             if (ok) { // "num" counts even when the reward list is missing
                 jsonread::readInt(data, "num", Store::getStore()->wheelSpinCount);
             }
             read(ok, std::move(data));
         });
}

// The payload itself is the prize, not wrapped in a named member, so anything but an object is a
// failure.
void Server::luckyWheel(std::function<void(bool, Wheel)> callback) {
    post("/lucky-wheel", true, json(), [callback = std::move(callback)](bool ok, json data) {
        if (!ok || !data.is_object()) {
            callback(false, Wheel{});
            return;
        }
        Wheel wheel;
        from_json(data, wheel);
        callback(true, wheel);
    });
}

// Hands its findings to the callback and leaves Store alone; checkIn is the one that records the
// day there.
void Server::checkInStatus(std::function<void(bool, bool, int32_t, std::vector<int32_t>)> callback) {
    post("/check-in/status", true, json(), [callback = std::move(callback)](bool ok, json data) {
        if (!ok || !data.is_object()) {
            callback(false, false, 0, {});
            return;
        }
        bool checkedIn = false;
        int32_t days = 0;
        std::vector<int32_t> bonus;
        jsonread::readBool(data, "checkIn", checkedIn);
        jsonread::readInt(data, "days", days);
        if (const json* list = jsonread::array(data, "checkInBonus")) {
            for (const json& day : *list) {
                // If the second of three entries cannot be read as a number it becomes 0, and the
                // third stays at index 2.
                bonus.push_back(jsonread::toInt(day).value_or(0)); // keeps every day in its place
            }
        }
        callback(true, checkedIn, days, std::move(bonus));
    });
}

void Server::checkIn(std::function<void(bool, int32_t)> callback) {
    post("/check-in", true, json(), [callback = std::move(callback)](bool ok, json data) {
        if (!ok || !objectOrNull(data)) {
            callback(false, 0);
            return;
        }
        // The reward is passed on to the callback and not added to Player here; it stays 0 when
        // the answer names none.
        int32_t diamond = 0;
        jsonread::readInt(data, "diamond", diamond);
        Store* store = Store::getStore();
        jsonread::readInt(data, "days", store->checkInDays);
        store->checkedIn = true;
        store->synchronize();
        callback(true, diamond);
    });
}

void Server::invitationCodeCheck(const std::string& code, std::function<void(bool, std::string)> callback) {
    post("/code/check", true, json{{"code", code}}, [callback = std::move(callback)](bool ok, json data) {
        // The text means three things: the payload on success, the server's "desc" when it refuses
        // and gives one, and otherwise the JSON that came. The balance is applied first, so the
        // callback can already show it.
        if (ok && objectOrNull(data)) {
            applyBalance(data);
            callback(true, jsonread::compact(data));
            return;
        }
        std::string desc;
        if (!ok && jsonread::readString(data, "desc", desc)) {
            callback(false, desc);
            return;
        }
        callback(false, jsonread::compact(data));
    });
}

// The token answered here is the server's "id" for the round, which roundEnd and gameoverAd send
// back. Since this path is re-sent, the callback may come long after the round has begun.
void Server::roundStart(int64_t roundId, std::function<void(bool, std::string)> callback) {
    post("/game/start", true, json{{"gid", std::to_string(roundId)}},
         [callback = std::move(callback)](bool ok, json data) {
             std::string token;
             if (!ok || !jsonread::readString(data, "id", token)) {
                 callback(false, "");
                 return;
             }
             callback(true, token);
         });
}

void Server::roundEnd(int64_t roundId, const std::string& token, int32_t coin, bool success,
                      std::function<void(bool, int32_t, int32_t, bool)> callback) {
    const json body{
        {"gid", std::to_string(roundId)}, {"id", token}, {"coin", coin}, {"status", success ? "1" : "2"}};
    post("/game/end", true, body, [callback = std::move(callback)](bool ok, json data) {
        if (!ok || !objectOrNull(data)) {
            callback(false, 0, 0, false);
            return;
        }
        bool levelChanged = false;
        Player* player = Player::getPlayer();
        int32_t level = 0;
        if (jsonread::readInt(data, "level", level)) {
            // Compared before the new level is stored, and any difference counts, a drop included.
            // From level 3, an answer of 4 gives true and an answer of 3 gives false.
            levelChanged = level != player->level;
            player->level = level;
            player->synchronize();
        }
        // Both rewards go to the callback alone; Player's coins and diamonds are not changed here.
        int32_t rewardCoin = 0;
        int32_t rewardDiamond = 0;
        jsonread::readInt(data, "rewardCoin", rewardCoin);
        jsonread::readInt(data, "rewardDiamond", rewardDiamond);
        callback(true, rewardCoin, rewardDiamond, levelChanged);
    });
}

void Server::gameoverAd(const std::string& token, std::function<void(bool, int32_t)> callback) {
    post("/game/failed/reward", true, json{{"id", token}},
         [callback = std::move(callback)](bool ok, json data) {
             if (!ok || !objectOrNull(data)) {
                 callback(false, 0);
                 return;
             }
             int32_t coin = 0;
             jsonread::readInt(data, "coin", coin);
             callback(true, coin);
         });
}

void Server::feedback(const std::string& text, std::function<void(bool)> callback) {
    post("/feedback", true, json{{"feedback", text}},
         [callback = std::move(callback)](bool ok, json) { callback(ok); });
}

void Server::areaList(std::function<void(bool, std::vector<Area>)> callback) {
    post("/areas", true, json(), listReader<Area>("areas", std::move(callback)));
}

void Server::cardList(const std::string& area, std::function<void(bool, std::vector<Card>)> callback) {
    post("/v3/reward/list", true, json{{"area", area}}, listReader<Card>("rewards", std::move(callback)));
}

void Server::cardExchange(const std::string& email, const std::string& cardId, const std::string& phone,
                          std::function<void(bool, std::string)> callback) {
    post("/reward/exchange", true, json{{"email", email}, {"id", cardId}, {"phone", phone}},
         [callback = std::move(callback)](bool ok, json data) {
             // On success "desc" is read from the payload, on failure from the answer document.
             std::string desc;
             jsonread::readString(data, "desc", desc);
             callback(ok, desc);
         });
}

void Server::cardRecord(int32_t pageNum, int32_t pageSize,
                        std::function<void(bool, std::vector<Record>)> callback) {
    post("/reward/orders", true, json{{"page_num", pageNum}, {"page_size", pageSize}},
         listReader<Record>("orders", std::move(callback)));
}

// Asks for the first page of up to 100 messages; later pages are not fetched.
void Server::fetchUnreadMessageList(std::function<void(bool, std::vector<Message>)> callback) {
    post("/message", true, json{{"page_num", 1}, {"page_size", 100}},
         listReader<Message>("messages", std::move(callback)));
}

void Server::readMessages(const std::vector<std::string>& ids, std::function<void(bool)> callback) {
    std::string joined;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The ids become one comma-separated text: a, b and c give "a,b,c", and an empty list
        // gives an empty text that is still posted.
        joined += (i == 0 ? "" : ",") + ids[i];
    }
    post("/message/read", true, json{{"id", joined}}, [callback = std::move(callback)](bool ok, json data) {
        Player* player = Player::getPlayer();
        // On success "diamond" is the new total, not an amount to add. Checking ok first keeps a
        // failed answer's document from being read as a balance.
        if (ok && jsonread::readInt(data, "diamond", player->diamonds)) {
            player->synchronize();
        }
        callback(ok);
    });
}

// Tells the server only; the count in Player is left as it is. This time stamp is in whole
// seconds, unlike the envelope's "ts" in milliseconds.
void Server::addDiamond(const std::string& description, int32_t diamond, std::function<void(bool)> callback) {
    const json body{{"description", description},
                    {"diamond", diamond},
                    {"timestamp", std::to_string(nowMilliseconds() / 1000)}};
    post("/addDiamond", true, body, [callback = std::move(callback)](bool ok, json) { callback(ok); });
}

void Server::report(const std::string& eventCode, const std::string& content) {
    post("/app/event", true, json{{"eventCode", eventCode}, {"content", content}}, [](bool, json) {});
}

void Server::integralInfo(std::function<void(bool, bool)> callback) {
    get("/integral/" + pathSegment(User::getUser()->uid), {},
        [callback = std::move(callback)](bool ok, json data) {
            if (!ok) {
                callback(false, false);
                return;
            }
            int32_t diamond = 0;
            // The second value says whether diamonds are waiting: a missing count or a zero gives
            // false while the request itself still counts as a success.
            callback(true, jsonread::readInt(data, "diamond", diamond) && diamond > 0);
        });
}

void Server::integralReward(std::function<void(bool, int32_t)> callback) {
    post("/integral/reward", true, json(), [callback = std::move(callback)](bool ok, json data) {
        if (!ok || !objectOrNull(data)) {
            callback(false, 0);
            return;
        }
        int32_t diamond = 0;
        jsonread::readInt(data, "diamond", diamond);
        callback(true, diamond);
    });
}

void Server::friendList(int32_t pageNum, int32_t pageSize,
                        std::function<void(bool, std::vector<Invitee>)> callback) {
    post("/inviteLog", true, json{{"page_num", pageNum}, {"page_size", pageSize}},
         listReader<Invitee>("inviteRecords", std::move(callback)));
}

// This address takes pageNum and pageSize as query parameters, where the POST lists use page_num
// and page_size.
void Server::redeemList(int32_t pageNum, int32_t pageSize,
                        std::function<void(bool, std::vector<Redeem>)> callback) {
    get("/exchange/leaderboard",
        {{"pageNum", std::to_string(pageNum)}, {"pageSize", std::to_string(pageSize)}},
        listReader<Redeem>("recentExchangeInfo", std::move(callback)));
}

// --- Image cache and promotion -----------------------------------------------------------------------

std::string Server::getLoaclStoreImagePath(const std::string& url) const {
    // The same URL always leads to the same file, which is what makes the cache work. The folder
    // is created on every call, so the path can be written to straight away.
    const auto& files = engine::FileUtils::shared();
    const std::string dir = files.writablePath() + "images";
    files.createDirectory(dir);
    std::string name = engine::base64::encodeUrlSafe(url);
    // Base64 turns 3 bytes into 4 characters: a URL of 150 bytes gives exactly 200 and keeps its
    // encoded name, while one of 151 goes over and gets the digest name of 71 characters.
    if (name.size() > kMaxEncodedName) {
        name = "sha256." + sha256Hex(url); // '.' is outside the Base64 alphabet: no clash
    }
    return dir + "/" + name;
}

void Server::downloadImage(const std::string& url, std::function<void(bool, std::string)> callback) {
    if (url.empty()) {
        callback(false, "");
        return;
    }
    const std::string path = getLoaclStoreImagePath(url);
    // A cached picture is answered at once, before this method returns, so callers must be ready
    // for the callback during the call. The server is not asked whether the picture has changed.
    if (isRegularFile(path)) {
        callback(true, path);
        return;
    }
    OutgoingRequest request;
    request.url = url;
    send(std::move(request),
         [this, url, callback = std::move(callback)](bool transferOk, long status, std::string body) {
             // An error page is not a picture: only a 2xx answer with a body is kept.
             if (!transferOk || status < 200 || status > 299 || body.empty()) {
                 callback(false, "");
                 return;
             }
             const std::string target = getLoaclStoreImagePath(url);
             // The cache check asks only whether the file exists, so a half-written one would pass
             // for a finished picture; writing it in one step prevents that.
             if (!engine::FileUtils::shared().writeBytesAtomically(target, body.data(), body.size())) {
                 callback(false, "");
                 return;
             }
             callback(true, target);
         });
}

// This answer has no "errno" wrapper, so it bypasses deliver and its members are read from the top
// level.
void Server::promoInfo(std::function<void(bool)> callback) {
    ClientConfig::shared().ensureLoaded();
    const qn::Bridge* bridge = qn::Bridge::getInstance();
    const std::string url =
        ClientConfig::shared().promoBaseUrl + "/downloadconfig?app=" + queryValue(bridge->appName) +
        "&platform=0&udid=" + queryValue(bridge->getUDID()) + "&version=" + queryValue(bridge->version);
    log("API: " + url);
    OutgoingRequest request;
    request.url = url;
    send(std::move(request), [this, callback = std::move(callback)](bool transferOk, long, std::string body) {
        std::optional<json> answer;
        if (transferOk) {
            answer = jsonread::parse(body);
        }
        log("response json: \n" + (answer ? jsonread::compact(*answer) : std::string("null")));
        if (answer && answer->is_object()) {
            Store* store = Store::getStore();
            jsonread::readString(*answer, "appName", store->promoAppName);
            jsonread::readString(*answer, "downloadUrl", store->promoDownloadUrl);
            jsonread::readString(*answer, "promotionalImage", store->promoImage);
            jsonread::readString(*answer, "adImage", store->promoAdImage);
        }
        // Reported as true whatever came back, so it marks the end of the attempt. After a failed
        // transfer Store still holds its earlier promotion texts.
        callback(true);
    });
}
