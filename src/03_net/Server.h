// The client of the game API server and of the promotion-config server. Every operation is
// asynchronous: it builds a JSON body, wraps it in the request envelope (common parameters, body
// AES-encrypted under a per-request key that travels RSA-encrypted), posts it and calls its completion
// once, on the main thread, with a success flag and typed values (neutral values on failure). The
// operations update Player, Store and User where the answer carries balances, level or lists.
// One class, in files by concern: ServerEnvelope.cpp, ServerTransport.cpp, ServerLogin.cpp,
// ServerCatalogue.cpp, ImageCache.cpp, PromotionConfig.cpp.
#pragma once

#include "model/Area.h"
#include "model/Card.h"
#include "model/Invitee.h"
#include "model/Message.h"
#include "model/Record.h"
#include "model/Redeem.h"
#include "model/Wallet.h"
#include "model/Weapon.h"
#include "model/Wheel.h"
#include "net/PublicKey.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

class User;

class Server {
  public:
    using json = nlohmann::json;
    // ok true: data is the answer's "data" (null when absent). ok false: data is the whole parsed answer
    // (null when there was none or it was not JSON).
    using Callback = std::function<void(bool ok, json data)>;

    static Server* getServer();

    // "ts" (milliseconds, text), "uid" (left out when empty), "udid", "app", "version", "platform" "0".
    json getCommonParametersJSON() const;

    // POST base + path. Plain: the envelope carries the body under "data" (login only). Encrypted: under
    // "cipher" the AES cipher of {"data": body} (a null body counts as an empty object), under "key" the
    // RSA cipher of the AES key when User has the server's public key. "/game/start" and "/game/end"
    // are re-sent after transport failures until an answer arrives. The answer is parsed on the HTTP
    // worker; the callback runs on the main thread. Logged: "API: " + URL, "request json: \n" + the
    // body (never the envelope) and "response json: \n" + the payload, personal fields redacted.
    void post(const std::string& path, bool encrypt, json body, Callback callback);
    // The serialised envelope that post() sends for this body (compact, keys ascending).
    std::string envelopeText(bool encrypt, const json& body) const;
    // GET base + path, with "?k=v&..." in ascending key order when there are parameters.
    void get(const std::string& path, const std::map<std::string, std::string>& parameters,
             Callback callback);

    // Login (plain envelope). Path by user.from: 1 "/login/google", 2 "/login/facebook", else "/login".
    void loginWith(User* user, std::function<void(bool ok, std::string message)> callback);

    // The catalogue.
    void fetchGlobalConfig(std::function<void(bool ok, json config)> callback);
    void weaponList(std::function<void(bool ok, std::vector<Weapon> weapons)> callback);
    void getWeapon(bool isAd, int32_t level, std::function<void(bool ok, int32_t weaponIndex)> callback);
    void wheelList(std::function<void(bool ok, std::vector<Wheel> wheels)> callback);
    void luckyWheel(std::function<void(bool ok, Wheel wheel)> callback);
    void checkInStatus(
        std::function<void(bool ok, bool checkedIn, int32_t days, std::vector<int32_t> bonus)> callback);
    void checkIn(std::function<void(bool ok, int32_t diamond)> callback);
    void invitationCodeCheck(const std::string& code,
                             std::function<void(bool ok, std::string message)> callback);
    void roundStart(int64_t roundId, std::function<void(bool ok, std::string token)> callback);
    // The coins come as the Credit the answer gives ("rewardCoin", and "coin", the balance after, when
    // present); a "rewardDiamond" the game cannot hold counts as 0.
    void
    roundEnd(int64_t roundId, const std::string& token, int32_t coin, bool success,
             std::function<void(bool ok, Credit coins, int32_t rewardDiamond, bool levelChanged)> callback);
    void gameoverAd(const std::string& token, std::function<void(bool ok, int32_t coin)> callback);
    void feedback(const std::string& text, std::function<void(bool ok)> callback);
    void areaList(std::function<void(bool ok, std::vector<Area> areas)> callback);
    void cardList(const std::string& area, std::function<void(bool ok, std::vector<Card> cards)> callback);
    // `balance` is the answer's "diamond", the balance after the order, when present.
    void
    cardExchange(const std::string& email, const std::string& cardId, const std::string& phone,
                 std::function<void(bool ok, std::string desc, std::optional<int64_t> balance)> callback);
    void cardRecord(int32_t pageNum, int32_t pageSize,
                    std::function<void(bool ok, std::vector<Record> records)> callback);
    void fetchUnreadMessageList(std::function<void(bool ok, std::vector<Message> messages)> callback);
    void readMessages(const std::vector<std::string>& ids, std::function<void(bool ok)> callback);
    // What the answer says: "credited" and "diamond" (the balance after), each when present.
    void addDiamond(const std::string& description, int32_t diamond,
                    std::function<void(bool ok, CreditAnswer answer)> callback);
    void report(const std::string& eventCode, const std::string& content);
    void integralInfo(std::function<void(bool ok, bool hasDiamond)> callback);
    void integralReward(std::function<void(bool ok, int32_t diamond)> callback);
    void friendList(int32_t pageNum, int32_t pageSize,
                    std::function<void(bool ok, std::vector<Invitee> friends)> callback);
    void redeemList(int32_t pageNum, int32_t pageSize,
                    std::function<void(bool ok, std::vector<Redeem> redeems)> callback);

    // Largest picture accepted by downloadImage (8 MiB); game answers keep the HTTP client's limit.
    static constexpr std::size_t kMaxImageBytes = 8u << 20;
    // Image cache: <writable path>images/<file name of the URL>; the folder is created when missing.
    // File names are the URL-safe Base64 of the URL (never a path separator or a dot), or for URLs too
    // long for a file name "sha256." and the hex digest of the URL.
    std::string getLoaclStoreImagePath(const std::string& url) const;
    // A cached file answers at once, before returning; otherwise the picture is fetched and stored.
    // (false, "") when the download, its HTTP status or the write failed.
    void downloadImage(const std::string& url, std::function<void(bool ok, std::string localPath)> callback);
    // Fetches the promotion configuration into Store; always calls back true.
    void promoInfo(std::function<void(bool ok)> callback);

    // --- Test seams -------------------------------------------------------------------------------
    struct OutgoingRequest {
        bool post = false;
        std::string url;
        std::vector<std::string> headers;
        std::string body;
    };
    // transferOk false: no answer arrived (connection refused, time-out). Any HTTP status counts as a
    // transfer that completed.
    using TransportDone = std::function<void(bool transferOk, long status, std::string body)>;
    using Transport = std::function<void(const OutgoingRequest& request, TransportDone done)>;
    // Replaces the HTTP client (an empty function restores it).
    void setTransportForTesting(Transport transport);
    // Sees every diagnostic line as it goes to the platform log.
    void setLogObserverForTesting(std::function<void(const std::string& line)> observer);
    // Pause before the first re-send, and its ceiling (defaults 0.5 s and 30 s).
    void setResendPauseForTesting(std::chrono::milliseconds first, std::chrono::milliseconds ceiling);
    // How long a re-sent round start or end goes as the same bytes before a new envelope of it is made
    // (4 minutes: the server takes an envelope within 5 minutes of its time stamp).
    void setEnvelopeLifetimeForTesting(std::chrono::milliseconds lifetime) { envelopeLifetime_ = lifetime; }
    // Runs inside every operation's answer handling, before the operation reads the answer (a test
    // makes it throw to check that the operation still calls back once, with its failure values).
    void setAnswerHookForTesting(std::function<void()> hook);

    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

  private:
    Server();

    // How the body of an answer is read, on the HTTP worker when the transfer is real.
    enum class Reading { Bytes, ApiAnswer, WholeJson };
    // A finished transfer: the bytes and, unless only bytes were asked for, the parsed document and
    // its log text (the payload, or the whole document, redacted).
    struct Reply {
        bool transferOk = false;
        long status = -1;
        std::string body;
        json document; // null when empty or not JSON
        std::string logText;
    };
    using ReplyDone = std::function<void(Reply reply)>;
    struct Resend;

    static Reply decode(Reading reading, bool transferOk, long status, const std::string& body);
    void send(OutgoingRequest request, Reading reading, std::size_t maxAnswerBytes, ReplyDone done);
    void sendResending(const std::shared_ptr<Resend>& resend);
    json commonParameters(int64_t milliseconds) const;
    // The standard answer handling: success is an integer "errno" of 0 (data = its "data"); anything else
    // calls back (false, whole answer). Logs the payload; a failed transfer only when asked to.
    void deliver(Reply reply, bool logFailedTransfer, const Callback& callback) const;
    // An operation's answer handler: `read` gets (ok, data, callback) and calls back through the
    // callback it is given. If it throws before calling back, the operation calls back with `failure`;
    // a callback that throws itself is logged, never called twice. Defined in ServerAnswer.h.
    template <class... V, class Read>
    auto answered(std::function<void(V...)> callback, std::type_identity_t<std::tuple<V...>> failure,
                  Read read) const;
    void log(const std::string& line) const;
    std::string baseUrl() const;
    std::chrono::milliseconds nextPause(int failures);

    // The server key of request envelopes, read once per distinct User.publicKey text.
    mutable std::string cachedKeyBody_;
    mutable std::shared_ptr<const PublicKey> cachedKey_;
    Transport transport_;
    std::function<void(const std::string&)> logObserver_;
    std::function<void()> answerHook_;
    std::chrono::milliseconds firstPause_{500};
    std::chrono::milliseconds pauseCeiling_{30000};
    std::chrono::milliseconds envelopeLifetime_{std::chrono::minutes(4)};
};
