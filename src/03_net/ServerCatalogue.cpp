// The catalogue of Server: every game operation after the login, each a request body and the reading
// of its answer into typed values (and into the Wallet and Store where the answer carries them).
#include "model/JsonRead.h"
#include "model/Store.h"
#include "model/User.h"
#include "model/Wallet.h"
#include "net/PercentEncoding.h"
#include "net/Server.h"
#include "net/ServerAnswer.h"
#include "net/ServerClock.h"

using nlohmann::json;

namespace {

// An integer member, when present and a whole number.
std::optional<int64_t> optionalInt(const json& data, std::string_view key) {
    int64_t value = 0;
    // The reader's result decides, not the number, so a member holding 0 gives 0 and stays
    // distinct from a missing one.
    return jsonread::readInt64(data, key, value) ? std::optional<int64_t>(value) : std::nullopt;
}

// The "balance" object of an answer: the balances follow it.
void applyBalance(const json& data) {
    const json* balance = jsonread::object(data, "balance");
    if (balance == nullptr) {
        return;
    }
    // Each currency is passed on its own: {"diamond": 40} hands over nullopt for the coins and 40
    // for the diamonds, not an invented 0 for the coins.
    Wallet::setBalances(optionalInt(*balance, "coin"), optionalInt(*balance, "diamond"));
}

// A reader that first lets the balances follow the answer's "balance" when it carries one: the shop's
// cards and the order records bring the balance along, so that a refund (a failed order gives its
// diamonds back) shows the next time either opens.
template <class Read> auto withBalance(Read read) {
    // The balance is applied before the list is read, so an answer whose list is missing or breaks
    // the limits still updates the balances and then reports (false, empty list). Used inside
    // answered, so `callback` is the once-only wrapper and an exception here still ends in the
    // failure values.
    return [read = std::move(read)](bool ok, const json& data, const auto& callback) {
        if (ok) {
            applyBalance(data);
        }
        read(ok, data, callback);
    };
}

// A path segment must not be able to leave its segment: '/', '?', '#', '%', '\\', spaces, controls and
// bytes beyond ASCII are percent-encoded; everything else (a server-issued uid is plain letters and
// digits) passes unchanged.
std::string pathSegment(const std::string& text) {
    // '%' itself is encoded so that text which already looks escaped stays literal: "a/b" becomes
    // "a%2Fb", and "a%2Fb" becomes "a%252Fb". The upper bound 0x7f also shuts out DEL.
    return neturl::percentEncoded(text, [](unsigned char c) {
        return c > 0x20 && c < 0x7f && c != '/' && c != '?' && c != '#' && c != '%' && c != '\\';
    });
}

} // namespace

void Server::fetchGlobalConfig(std::function<void(bool, json)> callback) {
    post("/config", true, json(),
         answered(std::move(callback), {false, json()}, [](bool ok, const json& data, const auto& callback) {
             const json* config = jsonread::object(data, "config");
             // An answer without an object under "config" is a failure, so a true flag promises
             // the callback an object. A "config" found in the document of a failed request is
             // ignored.
             if (!ok || config == nullptr) {
                 callback(false, json());
                 return;
             }
             callback(true, *config);
         }));
}

void Server::weaponList(std::function<void(bool, std::vector<Weapon>)> callback) {
    // The list goes to the callback alone. The Store's own weapons stay as they are, and getWeapon
    // unlocks in those by index.
    post("/weapons", true, json{{"type", 0}},
         answered(std::move(callback), {false, {}}, serveranswer::listReader<Weapon>("weapons")));
}

void Server::getWeapon(bool isAd, int32_t level, std::function<void(bool, int32_t)> callback) {
    // The level travels as "type" and the flag as the number 1 or 0, not as a JSON boolean.
    post("/weapon/random", true, json{{"type", level}, {"isAd", isAd ? 1 : 0}},
         answered(std::move(callback), {false, -1}, [](bool ok, const json& data, const auto& callback) {
             std::string id;
             if (!ok || !jsonread::readString(data, "id", id)) {
                 callback(false, -1);
                 return;
             }
             // Done before the id is resolved, so the balances follow the answer even when its
             // code names no armory place and the call reports failure.
             applyBalance(data);
             const int32_t index = Weapon::indexOf(id);
             if (index < 0) { // a code that does not name an armory place
                 callback(false, -1);
                 return;
             }
             Store* store = Store::getStore();
             // The Store's list can be shorter than the index, for instance empty. Then nothing is
             // unlocked, yet the callback still gets true and the index.
             if (static_cast<std::size_t>(index) < store->weapons.size()) {
                 store->weapons[static_cast<std::size_t>(index)].unlock = true;
             }
             store->synchronize();
             callback(true, index);
         }));
}

void Server::wheelList(std::function<void(bool, std::vector<Wheel>)> callback) {
    // The reader takes the callback at once; the outer handler sees the answer first, updates the
    // spin count and hands the same answer on, so the count is current when the completion runs.
    // {"num": 3} without "rewards" sets the count to 3 and calls back (false, empty list). Without
    // "num" the count keeps its value.
    post("/lucky-wheel/rewards", true, json(),
         [read = answered(std::move(callback), {false, {}}, serveranswer::listReader<Wheel>("rewards"))](
             bool ok, const json& data) {
             if (ok) { // "num" counts even when the reward list is missing
                 jsonread::readInt(data, "num", Store::getStore()->wheelSpinCount);
             }
             read(ok, data);
         });
}

void Server::luckyWheel(std::function<void(bool, Wheel)> callback) {
    post("/lucky-wheel", true, json(),
         answered(std::move(callback), {false, Wheel{}}, [](bool ok, const json& data, const auto& callback) {
             // The payload is the prize itself, so an absent one is a failure here, unlike in
             // intReader, which accepts null.
             if (!ok || !data.is_object()) {
                 callback(false, Wheel{});
                 return;
             }
             Wheel wheel;
             from_json(data, wheel);
             callback(true, wheel);
         }));
}

void Server::checkInStatus(std::function<void(bool, bool, int32_t, std::vector<int32_t>)> callback) {
    post("/check-in/status", true, json(),
         answered(
             std::move(callback), {false, false, 0, {}}, [](bool ok, const json& data, const auto& callback) {
                 if (!ok || !data.is_object()) {
                     callback(false, false, 0, {});
                     return;
                 }
                 // These defaults stand for members that are missing or of the wrong type: an
                 // empty object answers true with not checked in, 0 days and no bonus. The values
                 // go to the callback only; checkIn is what writes the Store.
                 bool checkedIn = false;
                 int32_t days = 0;
                 std::vector<int32_t> bonus;
                 jsonread::readBool(data, "checkIn", checkedIn);
                 jsonread::readInt(data, "days", days);
                 if (const json* list = jsonread::array(data, "checkInBonus")) {
                     // An entry without a readable integer becomes 0 instead of being dropped. If
                     // the second of three were dropped, the third day's bonus would appear as the
                     // second's.
                     for (const json& day : *list) {
                         bonus.push_back(jsonread::toInt(day).value_or(0)); // keeps every day in its place
                     }
                 }
                 callback(true, checkedIn, days, std::move(bonus));
             }));
}

void Server::checkIn(std::function<void(bool, int32_t)> callback) {
    // intReader runs this only for a successful request with an object or an absent payload, and
    // before it calls back, so the Store already shows the check-in when the completion runs. An
    // absent payload still counts as checked in: the days keep their value and the callback gets 0
    // diamonds. The diamonds are reported, not added to the Wallet here.
    const auto recordCheckIn = [](const json& data) {
        Store* store = Store::getStore();
        jsonread::readInt(data, "days", store->checkInDays);
        store->checkedIn = true;
        store->synchronize();
    };
    post("/check-in", true, json(),
         answered(std::move(callback), {false, 0}, serveranswer::intReader("diamond", recordCheckIn)));
}

void Server::invitationCodeCheck(const std::string& code, std::function<void(bool, std::string)> callback) {
    post("/code/check", true, json{{"code", code}},
         answered(std::move(callback), {false, ""}, [](bool ok, const json& data, const auto& callback) {
             // On success the message is the text of the whole payload, not a sentence for the
             // player, and the balances are applied before the callback sees it.
             if (ok && serveranswer::objectOrNull(data)) {
                 applyBalance(data);
                 callback(true, jsonread::compact(data));
                 return;
             }
             std::string desc;
             // A failed request with a "desc" gives that text. What falls through to the last call
             // is a failed request without one, which gives the text of the whole answer, or a
             // successful one whose payload is neither object nor null, which is reported as
             // false.
             if (!ok && jsonread::readString(data, "desc", desc)) {
                 callback(false, desc);
                 return;
             }
             callback(false, jsonread::compact(data));
         }));
}

void Server::roundStart(int64_t roundId, std::function<void(bool, std::string)> callback) {
    post("/game/start", true, json{{"gid", std::to_string(roundId)}},
         answered(std::move(callback), {false, ""}, [](bool ok, const json& data, const auto& callback) {
             std::string token;
             // This id is the token that roundEnd and gameoverAd later send back as "id", so a
             // missing one or one outside the limits fails the start itself.
             if (!ok || !jsonread::readString(data, "id", token) || !answer_limits::isToken(token)) {
                 callback(false, "");
                 return;
             }
             callback(true, token);
         }));
}

void Server::roundEnd(int64_t roundId, const std::string& token, int32_t coin, bool success,
                      std::function<void(bool, Credit, int32_t, bool)> callback) {
    // The round id and the status are sent as text, the coins as a number. The status is "1" for
    // success and "2" otherwise.
    const json body{
        {"gid", std::to_string(roundId)}, {"id", token}, {"coin", coin}, {"status", success ? "1" : "2"}};
    post("/game/end", true, body,
         answered(std::move(callback), {false, Credit{}, 0, false},
                  [](bool ok, const json& data, const auto& callback) {
                      // All checks come before any change, so an answer that names a level without
                      // rounds fails with the Wallet's level untouched.
                      if (!ok || !serveranswer::objectOrNull(data) || !serveranswer::levelWithin(data)) {
                          callback(false, Credit{}, 0, false);
                          return;
                      }
                      bool levelChanged = false;
                      int32_t level = 0;
                      // Without a readable "level" the Wallet is left alone and levelChanged stays
                      // false.
                      if (jsonread::readInt(data, "level", level)) {
                          levelChanged = Wallet::setLevel(level);
                      }
                      int32_t rewardDiamond = 0;
                      jsonread::readInt(data, "rewardDiamond", rewardDiamond);
                      if (!Wallet::holds(rewardDiamond)) {
                          rewardDiamond = 0; // a negative reward pays nothing
                      }
                      // With "rewardCoin" 30 and "coin" 530 the Credit holds 30 and a balance of
                      // 530; without "coin" the balance is nullopt. Coins and diamonds are only
                      // handed to the callback; of the Wallet, this handler sets the level alone.
                      const Credit coins{Currency::Coins, optionalInt(data, "rewardCoin").value_or(0),
                                         optionalInt(data, "coin")};
                      callback(true, coins, rewardDiamond, levelChanged);
                  }));
}

void Server::gameoverAd(const std::string& token, std::function<void(bool, int32_t)> callback) {
    // The coins are reported, not put into the Wallet. A successful answer without "coin" still
    // gives true, with 0.
    post("/game/failed/reward", true, json{{"id", token}},
         answered(std::move(callback), {false, 0}, serveranswer::intReader("coin")));
}

void Server::feedback(const std::string& text, std::function<void(bool)> callback) {
    // The member name matters for the log too: isPersonal matches "feedback" exactly, and under
    // another name the player's text could be printed.
    post("/feedback", true, json{{"feedback", text}},
         answered(std::move(callback), {false},
                  [](bool ok, const json&, const auto& callback) { callback(ok); }));
}

void Server::areaList(std::function<void(bool, std::vector<Area>)> callback) {
    post("/areas", true, json(),
         answered(std::move(callback), {false, {}}, serveranswer::listReader<Area>("areas")));
}

void Server::cardList(const std::string& area, std::function<void(bool, std::vector<Card>)> callback) {
    post("/v3/reward/list", true, json{{"area", area}},
         answered(std::move(callback), {false, {}}, withBalance(serveranswer::listReader<Card>("rewards"))));
}

void Server::cardExchange(const std::string& email, const std::string& cardId, const std::string& phone,
                          std::function<void(bool, std::string, std::optional<int64_t>)> callback) {
    post("/reward/exchange", true, json{{"email", email}, {"id", cardId}, {"phone", phone}},
         answered(std::move(callback), {false, "", std::nullopt},
                  [](bool ok, const json& data, const auto& callback) {
                      // On success "desc" is read from the payload, on failure from the answer document.
                      std::string desc;
                      // Without a "desc" the text stays empty, which does not change the flag.
                      jsonread::readString(data, "desc", desc);
                      // On failure the data is the whole answer document, where a "diamond" would
                      // not be the payload's balance, so it is not looked up. The balance goes to
                      // the callback and is not applied to the Wallet here.
                      callback(ok, desc, ok ? optionalInt(data, "diamond") : std::nullopt);
                  }));
}

void Server::cardRecord(int32_t pageNum, int32_t pageSize,
                        std::function<void(bool, std::vector<Record>)> callback) {
    post("/reward/orders", true, json{{"page_num", pageNum}, {"page_size", pageSize}},
         answered(std::move(callback), {false, {}}, withBalance(serveranswer::listReader<Record>("orders"))));
}

void Server::fetchUnreadMessageList(std::function<void(bool, std::vector<Message>)> callback) {
    // Asks for the first page only, with a size of 100; no further page is requested.
    post("/message", true, json{{"page_num", 1}, {"page_size", 100}},
         answered(std::move(callback), {false, {}}, serveranswer::listReader<Message>("messages")));
}

void Server::readMessages(const std::vector<std::string>& ids, std::function<void(bool)> callback) {
    std::string joined;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The ids travel as one text: "7" and "9" become "7,9". An empty list is still posted,
        // with an empty "id".
        joined += (i == 0 ? "" : ",") + ids[i];
    }
    post("/message/read", true, json{{"id", joined}},
         answered(std::move(callback), {false}, [](bool ok, const json& data, const auto& callback) {
             // The diamonds stand directly in the payload here, not under "balance", so
             // applyBalance does not fit. The coins are passed as nullopt. A missing "diamond"
             // skips the update but leaves the result a success.
             if (const auto diamonds = ok ? optionalInt(data, "diamond") : std::nullopt) {
                 Wallet::setBalances(std::nullopt, diamonds);
             }
             callback(ok);
         }));
}

void Server::addDiamond(const std::string& description, int32_t diamond,
                        std::function<void(bool, CreditAnswer)> callback) {
    // The clock gives milliseconds and the body carries whole seconds as text: 1700000000123
    // becomes "1700000000".
    const json body{{"description", description},
                    {"diamond", diamond},
                    {"timestamp", std::to_string(netclock::nowMilliseconds() / 1000)}};
    post("/addDiamond", true, body,
         answered(
             std::move(callback), {false, CreditAnswer{}},
             [](bool ok, const json& data, const auto& callback) {
                 if (!ok) {
                     CreditAnswer failed;
                     // Lets the caller tell a refusal from a lost answer: {"errno": 5} sets the
                     // flag, while a request that got no document leaves it false.
                     failed.refused = serveranswer::refused(data);
                     callback(false, failed);
                     return;
                 }
                 // Either number may be nullopt and the call still succeeds. The Wallet is not
                 // changed here; the callback gets what the answer says.
                 callback(true, CreditAnswer{optionalInt(data, "credited"), optionalInt(data, "diamond")});
             }));
}

void Server::report(const std::string& eventCode, const std::string& content) {
    // Nobody waits for this answer, so the handler is empty and needs no answered wrapper. A
    // failed event is not sent again, since post repeats only the round start and end.
    post("/app/event", true, json{{"eventCode", eventCode}, {"content", content}}, [](bool, const json&) {});
}

void Server::integralInfo(std::function<void(bool, bool)> callback) {
    get("/integral/" + pathSegment(User::getUser()->uid), {},
        answered(std::move(callback), {false, false}, [](bool ok, const json& data, const auto& callback) {
            if (!ok) {
                callback(false, false);
                return;
            }
            int32_t diamond = 0;
            // A missing "diamond" is not a failure: the callback gets (true, false), the same as
            // for 0 or a negative amount.
            callback(true, jsonread::readInt(data, "diamond", diamond) && diamond > 0);
        }));
}

void Server::integralReward(std::function<void(bool, int32_t)> callback) {
    // As in gameoverAd, the amount is reported and the Wallet is not touched.
    post("/integral/reward", true, json(),
         answered(std::move(callback), {false, 0}, serveranswer::intReader("diamond")));
}

void Server::friendList(int32_t pageNum, int32_t pageSize,
                        std::function<void(bool, std::vector<Invitee>)> callback) {
    post("/inviteLog", true, json{{"page_num", pageNum}, {"page_size", pageSize}},
         answered(std::move(callback), {false, {}}, serveranswer::listReader<Invitee>("inviteRecords")));
}

// A GET, so the paging goes into the URL as text and in key order, as in "?pageNum=1&pageSize=20".
// The names differ from the "page_num" and "page_size" of the posted lists.
void Server::redeemList(int32_t pageNum, int32_t pageSize,
                        std::function<void(bool, std::vector<Redeem>)> callback) {
    get("/exchange/leaderboard",
        {{"pageNum", std::to_string(pageNum)}, {"pageSize", std::to_string(pageSize)}},
        answered(std::move(callback), {false, {}}, serveranswer::listReader<Redeem>("recentExchangeInfo")));
}
