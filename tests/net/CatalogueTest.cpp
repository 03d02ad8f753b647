/*
 * Checks Server's operations from both ends: the request that reaches a scripted peer and what the
 * completion and the shared Player, Store and User objects hold afterwards. cases() builds a table
 * of rows, each turning its completion's values into one string, so operations with different
 * callback types can share the same loops. The main test runs each row against its own answer and
 * then reloads the saved state to compare it with memory. Further tests reuse the rows with
 * malformed answers and with a handler that throws, taking the expected strings from failureFor().
 * The rows work on singletons, so a row that depends on a starting value sets it in `before`, and
 * `before` has to run ahead of the call.
 */
#include "ServerFixture.h"

#include <map>
#include <sstream>
#include <stdexcept>

using nlohmann::json;

namespace {

using Done = std::function<void(std::string)>;
std::string b(bool v) {
    return v ? "true" : "false";
}

// One operation of the catalogue against one scripted answer.
struct Case {
    // Shown in failure traces, and also used as a filter: MalformedAnswersGiveFailureValues skips
    // a row whose name contains "refused". Renaming a row can therefore add it to that test or
    // take it out.
    const char* name;
    const char* path;   // expected request path
    // A std::string where the neighbouring texts are plain pointers, because some rows assemble
    // their answer at run time. The pointer members have to refer to string literals, since the
    // rows outlive the function that builds them.
    std::string answer; // scripted answer body
    // Starts the operation and hands the formatted values to Done. Done may be called long after
    // this returns, while the test pumps, so the lambdas inside take it by value.
    std::function<void(Done)> call;
    const char* method;      // "POST" (encrypted envelope) or "GET"
    const char* requestBody; // POST: the decrypted body; GET: the query string
    const char* result;      // the callback's values, formatted
    // Runs after the answer is scripted and before the request is sent. The empty default lets
    // rows without a precondition leave it out.
    std::function<void()> before = [] {};
    // Checks side effects on the shared objects. Only the main test calls it, because its
    // expectations hold for the row's own answer and not for a malformed one.
    std::function<void()> after = [] {};
};

// Builds a fresh table on each call. The lambdas capture the singleton pointers and `list` by
// value, as they run after this function has returned; capturing a local by reference here would
// leave them dangling.
std::vector<Case> cases() {
    Server* s = Server::getServer();
    Player* player = Player::getPlayer();
    Store* store = Store::getStore();
    User* user = User::getUser();
    // Formats a list result as the flag, the number of items, then each item after a space. Two
    // weapons give "true 2 0:true 31:false", and a failed empty list gives "false 0". An item
    // shown as an empty text still leaves its space behind, which is why one expected result below
    // ends in a blank.
    auto list = [](bool ok, const auto& items, auto&& show) {
        std::string out = b(ok) + " " + std::to_string(items.size());
        for (const auto& item : items) {
            out += " ";
            out += show(item);
        }
        return out;
    };
    std::vector<Case> all{
        {"config", "/config", R"({"errno":0,"data":{"config":{"k5":3,"k8":{"v":true}}}})",
         [s](Done d) { s->fetchGlobalConfig([d](bool ok, json c) { d(b(ok) + " " + c.dump()); }); }, "POST",
         "{}", R"(true {"k5":3,"k8":{"v":true}})"},
        {"config without config", "/config", R"({"errno":0,"data":{"other":1}})",
         [s](Done d) { s->fetchGlobalConfig([d](bool ok, json c) { d(b(ok) + " " + c.dump()); }); }, "POST",
         "{}", "false null"},
        {"config not an object", "/config", R"({"errno":0,"data":{"config":[1]}})",
         [s](Done d) { s->fetchGlobalConfig([d](bool ok, json c) { d(b(ok) + " " + c.dump()); }); }, "POST",
         "{}", "false null"},
        {"weapons", "/weapons",
         R"({"errno":0,"data":{"weapons":[{"id":"1-1","unlock":1},{"id":"2-16","type":2}]}})",
         [s, list](Done d) {
             // A code "row-column" becomes a flat index with 16 columns to a row: "1-1" is 0 and
             // "2-16" is 16 + 15 = 31. The second entry has no "unlock" and is read as locked.
             s->weaponList([d, list](bool ok, std::vector<Weapon> w) {
                 d(list(ok, w, [](const Weapon& x) { return std::to_string(x.index) + ":" + b(x.unlock); }));
             });
         },
         "POST", R"({"type":0})", "true 2 0:true 31:false"},
        {"weapons not a list", "/weapons", R"({"errno":0,"data":{"weapons":{"id":"1-1"}}})",
         [s, list](Done d) {
             s->weaponList([d, list](bool ok, std::vector<Weapon> w) {
                 d(list(ok, w, [](const Weapon&) { return ""; }));
             });
         },
         "POST", R"({"type":0})", "false 0"},
        {"draw 2-3 with a coin balance", "/weapon/random",
         R"({"errno":0,"data":{"id":"2-3","balance":{"coin":50}}})",
         [s](Done d) {
             // "2-3" comes out as 16 + 2 = 18, the slot that `after` expects to be unlocked.
             s->getWeapon(false, 1, [d](bool ok, int32_t i) { d(b(ok) + " " + std::to_string(i)); });
         },
         "POST", R"({"isAd":0,"type":1})", "true 18",
         [player, store] {
             // The coin balance starts away from the answer's 50, so the check shows that it was
             // replaced. The diamonds get a value of their own because the answer names only coins
             // and must leave them alone.
             player->coins = 1;
             player->diamonds = 7;
             store->weapons.assign(32, Weapon{});
         },
         [player, store] {
             EXPECT_EQ(player->coins, 50);
             EXPECT_EQ(player->diamonds, 7);
             EXPECT_TRUE(store->weapons[18].unlock);
             // The neighbouring slot catches an index that is off by one.
             EXPECT_FALSE(store->weapons[17].unlock);
         }},
        {"draw outside the armory", "/weapon/random", R"({"errno":0,"data":{"id":"9-9"}})",
         [s](Done d) {
             // By the same rule "9-9" would be 8 * 16 + 8 = 136, far beyond the 32 slots set up
             // here. The draw has to fail with -1 and unlock nothing.
             s->getWeapon(true, 2, [d](bool ok, int32_t i) { d(b(ok) + " " + std::to_string(i)); });
         },
         "POST", R"({"isAd":1,"type":2})", "false -1", [store] { store->weapons.assign(32, Weapon{}); },
         [store] {
             for (const Weapon& w : store->weapons) {
                 EXPECT_FALSE(w.unlock);
             }
         }},
        {"draw without id", "/weapon/random", R"({"errno":0,"data":{"balance":{"coin":50}}})",
         [s](Done d) {
             // Without an id the whole answer counts as failed, so the balance it carries is not
             // applied either: the coins stay at 1 and do not become 50.
             s->getWeapon(true, 2, [d](bool ok, int32_t i) { d(b(ok) + " " + std::to_string(i)); });
         },
         "POST", R"({"isAd":1,"type":2})", "false -1", [player] { player->coins = 1; },
         [player] { EXPECT_EQ(player->coins, 1); }},
        {"wheel list", "/lucky-wheel/rewards",
         R"({"errno":0,"data":{"num":2,"rewards":[{"type":1,"value":5}]}})",
         [s, list](Done d) {
             s->wheelList([d, list](bool ok, std::vector<Wheel> w) {
                 d(list(ok, w, [](const Wheel& x) {
                     return std::to_string(x.type) + ":" + std::to_string(x.value);
                 }));
             });
         },
         "POST", "{}", "true 1 1:5", [] {}, [store] { EXPECT_EQ(store->wheelSpinCount, 2); }},
        {"wheel list without rewards keeps num", "/lucky-wheel/rewards", R"({"errno":0,"data":{"num":4}})",
         [s, list](Done d) {
             // A failed list is not entirely without effect here: "num" is stored in
             // wheelSpinCount although the missing "rewards" makes the callback report failure.
             s->wheelList([d, list](bool ok, std::vector<Wheel> w) {
                 d(list(ok, w, [](const Wheel&) { return ""; }));
             });
         },
         "POST", "{}", "false 0", [] {}, [store] { EXPECT_EQ(store->wheelSpinCount, 4); }},
        {"spin", "/lucky-wheel", R"({"errno":0,"data":{"resultType":3,"type":4,"value":9}})",
         [s](Done d) {
             // The prize kind comes from "type" and not from "resultType"; the two differ in this
             // answer (4 and 3) so that a mix-up would show.
             s->luckyWheel([d](bool ok, Wheel w) {
                 d(b(ok) + " " + std::to_string(w.type) + " " + std::to_string(w.value));
             });
         },
         "POST", "{}", "true 4 9"},
        {"spin refused", "/lucky-wheel", R"({"errno":1,"data":{"type":4,"value":9}})",
         [s](Done d) {
             // The refused answer still carries a type and a value. Expecting zeros proves that a
             // non-zero errno keeps the payload from reaching the callback.
             s->luckyWheel([d](bool ok, Wheel w) {
                 d(b(ok) + " " + std::to_string(w.type) + " " + std::to_string(w.value));
             });
         },
         "POST", "{}", "false 0 0"},
        {"spin with a list payload", "/lucky-wheel", R"({"errno":0,"data":[3,4]})",
         [s](Done d) {
             // The errno is 0, yet the payload is an array and not an object. This has to end as
             // an ordinary failure with a zero Wheel.
             s->luckyWheel([d](bool ok, Wheel w) {
                 d(b(ok) + " " + std::to_string(w.type) + " " + std::to_string(w.value));
             });
         },
         "POST", "{}", "false 0 0"},
        {"round end with a text payload", "/game/end", R"({"errno":0,"data":"level 5"})",
         [s](Done d) {
             // The request carries the game id as text but the coins as a number, and the last
             // flag turns into a status text: false gives "2", true gives "1". The round-end rows
             // below rely on the same mapping.
             s->roundEnd(7, "tok", 0, false, [d](bool ok, const Credit& c, int32_t dia, bool up) {
                 d(b(ok) + " " + std::to_string(c.amount) + " " + std::to_string(dia) + " " + b(up));
             });
         },
         "POST", R"({"coin":0,"gid":"7","id":"tok","status":"2"})", "false 0 0 false"},
        {"check-in status", "/check-in/status",
         R"({"errno":0,"data":{"checkIn":true,"days":3,"checkInBonus":[1,2,3]}})",
         [s](Done d) {
             s->checkInStatus([d](bool ok, bool in, int32_t days, std::vector<int32_t> bonus) {
                 d(b(ok) + " " + b(in) + " " + std::to_string(days) + " " + json(bonus).dump());
             });
         },
         "POST", "{}", "true true 3 [1,2,3]"},
        {"check-in bonus not a list", "/check-in/status",
         R"({"errno":0,"data":{"checkIn":true,"days":3,"checkInBonus":"x"}})",
         [s](Done d) {
             // A malformed bonus list does not fail the operation. The flag and the days are still
             // delivered, with an empty list in place of the bonus, unlike the list operations,
             // where a wrong type gives false.
             s->checkInStatus([d](bool ok, bool in, int32_t days, std::vector<int32_t> bonus) {
                 d(b(ok) + " " + b(in) + " " + std::to_string(days) + " " + json(bonus).dump());
             });
         },
         "POST", "{}", "true true 3 []"},
        {"check-in status refused", "/check-in/status", R"({"errno":2})",
         [s](Done d) {
             s->checkInStatus([d](bool ok, bool in, int32_t days, std::vector<int32_t> bonus) {
                 d(b(ok) + " " + b(in) + " " + std::to_string(days) + " " + json(bonus).dump());
             });
         },
         "POST", "{}", "false false 0 []"},
        {"check in", "/check-in", R"({"errno":0,"data":{"diamond":30,"days":4}})",
         [s](Done d) { s->checkIn([d](bool ok, int32_t dia) { d(b(ok) + " " + std::to_string(dia)); }); },
         "POST", "{}", "true 30", [store] { store->checkedIn = false; },
         [store] {
             // Success changes the Store as well as calling back: the day count is taken from the
             // answer, while the diamonds are only passed to the callback.
             EXPECT_TRUE(store->checkedIn);
             EXPECT_EQ(store->checkInDays, 4);
         }},
        {"check in refused", "/check-in", R"({"errno":1,"data":{"diamond":30,"days":4}})",
         [s](Done d) { s->checkIn([d](bool ok, int32_t dia) { d(b(ok) + " " + std::to_string(dia)); }); },
         "POST", "{}", "false 0",
         [store] {
             // Both fields start at values the refused answer would change, so a handler that
             // stored "days" before looking at errno would be caught.
             store->checkedIn = false;
             store->checkInDays = 1;
         },
         [store] {
             EXPECT_FALSE(store->checkedIn);
             EXPECT_EQ(store->checkInDays, 1);
         }},
        {"invitation code", "/code/check", R"({"errno":0,"data":{"balance":{"coin":5,"diamond":6}}})",
         [s](Done d) { s->invitationCodeCheck("ABC", [d](bool ok, std::string m) { d(b(ok) + " " + m); }); },
         "POST", R"({"code":"ABC"})", R"(true {"balance":{"coin":5,"diamond":6}})", [] {},
         [player] {
             // The balances in the answer are totals that replace the player's own, and the
             // message is the compact text of "data". When a code is refused, the message is
             // "desc" if there is one and otherwise the whole answer, as the two rows below show.
             EXPECT_EQ(player->coins, 5);
             EXPECT_EQ(player->diamonds, 6);
         }},
        {"invitation code refused", "/code/check", R"({"errno":5,"desc":"bad code"})",
         [s](Done d) { s->invitationCodeCheck("ABC", [d](bool ok, std::string m) { d(b(ok) + " " + m); }); },
         "POST", R"({"code":"ABC"})", "false bad code"},
        {"invitation code refused without desc", "/code/check", R"({"errno":5})",
         [s](Done d) { s->invitationCodeCheck("ABC", [d](bool ok, std::string m) { d(b(ok) + " " + m); }); },
         "POST", R"({"code":"ABC"})", R"(false {"errno":5})"},
        {"round start", "/game/start", R"({"errno":0,"data":{"id":"tok"}})",
         [s](Done d) { s->roundStart(123, [d](bool ok, std::string t) { d(b(ok) + " " + t); }); }, "POST",
         R"({"gid":"123"})", "true tok"},
        {"round start without token", "/game/start", R"({"errno":0,"data":{"id":5}})",
         [s](Done d) { s->roundStart(123, [d](bool ok, std::string t) { d(b(ok) + " " + t); }); }, "POST",
         R"({"gid":"123"})", "false "},
        {"round end with a level", "/game/end",
         R"({"errno":0,"data":{"level":5,"rewardCoin":10,"rewardDiamond":2}})",
         [s](Done d) {
             // The last value tells whether the player rose a level. The player starts at 4 and
             // the answer says 5, so it is true and the level is stored.
             s->roundEnd(123, "tok", 40, true, [d](bool ok, const Credit& c, int32_t dia, bool up) {
                 d(b(ok) + " " + std::to_string(c.amount) + " " + std::to_string(dia) + " " + b(up));
             });
         },
         "POST", R"({"coin":40,"gid":"123","id":"tok","status":"1"})", "true 10 2 true",
         [player] { player->level = 4; }, [player] { EXPECT_EQ(player->level, 5); }},
        {"round end without a level", "/game/end", R"({"errno":0,"data":{"rewardCoin":10}})",
         [s](Done d) {
             // With no "level" in the answer the round still succeeds: the level stays at 4, the
             // level-up flag is false and the absent diamond reward reads as 0.
             s->roundEnd(7, "tok", 0, false, [d](bool ok, const Credit& c, int32_t dia, bool up) {
                 d(b(ok) + " " + std::to_string(c.amount) + " " + std::to_string(dia) + " " + b(up));
             });
         },
         "POST", R"({"coin":0,"gid":"7","id":"tok","status":"2"})", "true 10 0 false",
         [player] { player->level = 4; }, [player] { EXPECT_EQ(player->level, 4); }},
        {"round end refused", "/game/end", R"({"errno":9,"data":{"level":5}})",
         [s](Done d) {
             s->roundEnd(7, "tok", 0, false, [d](bool ok, const Credit& c, int32_t dia, bool up) {
                 d(b(ok) + " " + std::to_string(c.amount) + " " + std::to_string(dia) + " " + b(up));
             });
         },
         "POST", R"({"coin":0,"gid":"7","id":"tok","status":"2"})", "false 0 0 false",
         [player] { player->level = 4; }, [player] { EXPECT_EQ(player->level, 4); }},
        {"game over reward", "/game/failed/reward", R"({"errno":0,"data":{"coin":25}})",
         [s](Done d) {
             s->gameoverAd("tok", [d](bool ok, int32_t c) { d(b(ok) + " " + std::to_string(c)); });
         },
         "POST", R"({"id":"tok"})", "true 25"},
        {"feedback", "/feedback", R"({"errno":0})",
         [s](Done d) { s->feedback("hi", [d](bool ok) { d(b(ok)); }); }, "POST", R"({"feedback":"hi"})",
         "true"},
        {"feedback refused", "/feedback", R"({"errno":1})",
         [s](Done d) { s->feedback("hi", [d](bool ok) { d(b(ok)); }); }, "POST", R"({"feedback":"hi"})",
         "false"},
        {"areas", "/areas", R"({"errno":0,"data":{"areas":["US","UK",5]}})",
         [s, list](Done d) {
             // The third entry is the number 5, not a text. It is kept as an area with an empty
             // name, so the count is 3 and the expected result ends in a space. A text with a
             // forbidden character is treated more strictly: it fails the whole list, as a row
             // further down shows.
             s->areaList([d, list](bool ok, std::vector<Area> a) {
                 d(list(ok, a, [](const Area& x) { return x.name; }));
             });
         },
         "POST", "{}", "true 3 US UK "},
        {"cards", "/v3/reward/list", R"({"errno":0,"data":{"rewards":[{"id":"c1","diamond":100}]}})",
         [s, list](Done d) {
             s->cardList("US", [d, list](bool ok, std::vector<Card> c) {
                 d(list(ok, c, [](const Card& x) { return x.id + ":" + std::to_string(x.diamond); }));
             });
         },
         "POST", R"({"area":"US"})", "true 1 c1:100"},
        {"exchange", "/reward/exchange", R"({"errno":0,"data":{"desc":"done"}})",
         [s](Done d) {
             // The third callback parameter plays no part in these rows, so `auto` accepts it
             // without naming its type.
             s->cardExchange("e@x", "c1", "555", [d](bool ok, std::string m, auto) { d(b(ok) + " " + m); });
         },
         "POST", R"({"email":"e@x","id":"c1","phone":"555"})", "true done"},
        {"exchange refused", "/reward/exchange", R"({"errno":3,"desc":"no stock"})",
         [s](Done d) {
             s->cardExchange("e@x", "c1", "555", [d](bool ok, std::string m, auto) { d(b(ok) + " " + m); });
         },
         "POST", R"({"email":"e@x","id":"c1","phone":"555"})", "false no stock"},
        {"exchange refused without desc", "/reward/exchange", R"({"errno":3,"desc":7})",
         [s](Done d) {
             // The "desc" here is a number and gives an empty message. The exchange does not fall
             // back to the text of the answer the way the invitation code does.
             s->cardExchange("e@x", "c1", "555", [d](bool ok, std::string m, auto) { d(b(ok) + " " + m); });
         },
         "POST", R"({"email":"e@x","id":"c1","phone":"555"})", "false "},
        {"orders", "/reward/orders", R"({"errno":0,"data":{"orders":[{"rid":"R1","status":2}]}})",
         [s, list](Done d) {
             s->cardRecord(2, 10, [d, list](bool ok, std::vector<Record> r) {
                 d(list(ok, r, [](const Record& x) { return x.rid + ":" + std::to_string(x.status); }));
             });
         },
         "POST", R"({"page_num":2,"page_size":10})", "true 1 R1:2"},
        {"messages", "/message", R"({"errno":0,"data":{"messages":[{"id":"m1","type":2}]}})",
         [s, list](Done d) {
             // No page is passed in, yet the request asks for page 1 with 100 entries: the
             // operation fixes both itself.
             s->fetchUnreadMessageList([d, list](bool ok, std::vector<Message> m) {
                 d(list(ok, m, [](const Message& x) { return x.id; }));
             });
         },
         "POST", R"({"page_num":1,"page_size":100})", "true 1 m1"},
        {"read messages", "/message/read", R"({"errno":0,"data":{"diamond":77}})",
         [s](Done d) {
             // The ids travel as one text joined by commas. The "diamond" in the answer is the new
             // balance, not an amount to add: it is 77 afterwards whatever it was before. An empty
             // list of ids is still sent, as an empty text.
             s->readMessages({"a", "b"}, [d](bool ok) { d(b(ok)); });
         },
         "POST", R"({"id":"a,b"})", "true", [] {}, [player] { EXPECT_EQ(player->diamonds, 77); }},
        {"read no messages", "/message/read", R"({"errno":0})",
         [s](Done d) { s->readMessages({}, [d](bool ok) { d(b(ok)); }); }, "POST", R"({"id":""})", "true",
         [player] { player->diamonds = 3; }, [player] { EXPECT_EQ(player->diamonds, 3); }},
        {"read messages refused", "/message/read", R"({"errno":1,"data":{"diamond":77}})",
         [s](Done d) { s->readMessages({"a"}, [d](bool ok) { d(b(ok)); }); }, "POST", R"({"id":"a"})",
         "false", [player] { player->diamonds = 3; }, [player] { EXPECT_EQ(player->diamonds, 3); }},
        {"report", "/app/event", R"({"errno":0})",
         [s](Done d) {
             // report() takes no completion, so the row calls `d` itself straight after sending.
             // "sent" says nothing about an answer, which is why the tests treat this path
             // separately.
             s->report("spin_btn_click", "");
             d("sent");
         },
         "POST", R"({"content":"","eventCode":"spin_btn_click"})", "sent"},
        {"integral info", "/integral/u1", R"({"errno":0,"data":{"diamond":3}})",
         [s](Done d) { s->integralInfo([d](bool ok, bool has) { d(b(ok) + " " + b(has)); }); }, "GET", "",
         "true true", [user] { user->uid = "u1"; }},
        {"integral info without diamond", "/integral/u1", R"({"errno":0,"data":{}})",
         [s](Done d) { s->integralInfo([d](bool ok, bool has) { d(b(ok) + " " + b(has)); }); }, "GET", "",
         "true false", [user] { user->uid = "u1"; }},
        {"integral info with an empty uid", "/integral/", R"({"errno":0,"data":{"diamond":0}})",
         [s](Done d) { s->integralInfo([d](bool ok, bool has) { d(b(ok) + " " + b(has)); }); }, "GET", "",
         "true false", [user] { user->uid = ""; }},
        {"integral info refused", "/integral/", R"({"errno":1,"data":{"diamond":5}})",
         [s](Done d) { s->integralInfo([d](bool ok, bool has) { d(b(ok) + " " + b(has)); }); }, "GET", "",
         "false false", [user] { user->uid = ""; }},
        {"integral reward", "/integral/reward", R"({"errno":0,"data":{"diamond":9}})",
         [s](Done d) {
             // This callback receives the amount itself. The second value of integralInfo in the
             // rows above is only a flag: 3 diamonds give true, while 0 or a missing field gives
             // false.
             s->integralReward([d](bool ok, int32_t dia) { d(b(ok) + " " + std::to_string(dia)); });
         },
         "POST", "{}", "true 9"},
        {"friends", "/inviteLog",
         R"({"errno":0,"data":{"inviteRecords":[{"name":"Bo","ctime":"2020-01-02 10:11:12","diamond":4}]}})",
         [s, list](Done d) {
             s->friendList(1, 20, [d, list](bool ok, std::vector<Invitee> f) {
                 // The time of day is cut from "ctime": "2020-01-02 10:11:12" is kept as
                 // "2020-01-02".
                 d(list(ok, f, [](const Invitee& x) {
                     return x.name + "@" + x.ctime + ":" + std::to_string(x.diamond);
                 }));
             });
         },
         "POST", R"({"page_num":1,"page_size":20})", "true 1 Bo@2020-01-02:4"},
        {"withdrawals", "/exchange/leaderboard",
         R"({"errno":0,"data":{"recentExchangeInfo":[{"username":"ann","currency":"$","price":10},{"username":"bo","currency":"$"}]}})",
         [s, list](Done d) {
             // The amount is the currency followed by the price, "$10" for the first entry. The
             // second has a currency but no price, and its amount is empty rather than a bare "$".
             s->redeemList(1, 20, [d, list](bool ok, std::vector<Redeem> r) {
                 d(list(ok, r, [](const Redeem& x) { return x.username + ":" + x.amount; }));
             });
         },
         "GET", "pageNum=1&pageSize=20", "true 2 ann:$10 bo:"},
    };

    // Beyond the limits of identifiers, tokens, names and levels: a failed answer that keeps nothing.
    for (const std::string level : {"0", "-1", "2147483647", "429496730"}) {
        // The answer also holds valid rewards, but a level out of range discards all of it: the
        // rewards are reported as 0 and the player stays at level 4. 2147483647 is the largest
        // int32_t, so fitting the type is not enough to be accepted.
        all.push_back(
            {"round end with a level outside the ranges", "/game/end",
             R"({"errno":0,"data":{"level":)" + level + R"(,"rewardCoin":10,"rewardDiamond":2}})",
             [s](Done d) {
                 s->roundEnd(7, "tok", 0, true, [d](bool ok, const Credit& c, int32_t dia, bool up) {
                     d(b(ok) + " " + std::to_string(c.amount) + " " + std::to_string(dia) + " " + b(up));
                 });
             },
             "POST", R"({"coin":0,"gid":"7","id":"tok","status":"1"})", "false 0 0 false",
             [player] { player->level = 4; }, [player] { EXPECT_EQ(player->level, 4); }});
    }
    for (const std::string& token :
         {std::string("a b"), std::string(""), std::string("t\\u0000"), std::string(513, 'f')}) {
        all.push_back(
            {"round start with a token beyond its limits", "/game/start",
             R"({"errno":0,"data":{"id":")" + token + R"("}})",
             [s](Done d) { s->roundStart(123, [d](bool ok, std::string t) { d(b(ok) + " " + t); }); }, "POST",
             R"({"gid":"123"})", "false "});
    }
    const std::string longName(257, 'n');
    // Adds a POST row whose expected result is a failed, empty list. The lambda captures by
    // reference, which is fine because it is used only inside this function; the `call` passed to
    // it is copied into the row and so must not refer to locals.
    const auto listCase = [&](const char* name, const char* path, const std::string& answer, auto call,
                              const char* body) {
        all.push_back({name, path, answer, call, "POST", body, "false 0"});
    };
    listCase(
        "areas with a control character", "/areas", R"({"errno":0,"data":{"areas":["US","U\u0007K"]}})",
        [s](Done d) {
            s->areaList([d](bool ok, std::vector<Area> a) { d(b(ok) + " " + std::to_string(a.size())); });
        },
        "{}");
    listCase(
        "cards with an id beyond 64", "/v3/reward/list",
        R"({"errno":0,"data":{"rewards":[{"id":")" + std::string(65, 'c') + R"(","diamond":100}]}})",
        [s](Done d) {
            s->cardList("US",
                        [d](bool ok, std::vector<Card> c) { d(b(ok) + " " + std::to_string(c.size())); });
        },
        R"({"area":"US"})");
    // The first order is valid. The result is still "false 0" and not "true 1", because one bad
    // reference rejects the whole list instead of being skipped.
    listCase(
        "orders with a reference holding a space", "/reward/orders",
        R"({"errno":0,"data":{"orders":[{"rid":"R1","status":2},{"rid":"R 2"}]}})",
        [s](Done d) {
            s->cardRecord(2, 10,
                          [d](bool ok, std::vector<Record> r) { d(b(ok) + " " + std::to_string(r.size())); });
        },
        R"({"page_num":2,"page_size":10})");
    // readMessages() joins ids with commas, so an id "m1,m2" would later be sent as if it were two
    // messages. The list is refused before such an id can be kept.
    listCase(
        "messages with an id holding a comma", "/message",
        R"({"errno":0,"data":{"messages":[{"id":"m1,m2","type":2}]}})",
        [s](Done d) {
            s->fetchUnreadMessageList(
                [d](bool ok, std::vector<Message> m) { d(b(ok) + " " + std::to_string(m.size())); });
        },
        R"({"page_num":1,"page_size":100})");
    // longName has 257 bytes, one more than the limit in the row's name.
    listCase(
        "friends with a name beyond 256 bytes", "/inviteLog",
        R"({"errno":0,"data":{"inviteRecords":[{"name":")" + longName + R"("}]}})",
        [s](Done d) {
            s->friendList(
                1, 20, [d](bool ok, std::vector<Invitee> f) { d(b(ok) + " " + std::to_string(f.size())); });
        },
        R"({"page_num":1,"page_size":20})");
    // The code begins like the valid "1-1" and the line break follows it, so a reader that stopped
    // after the digits would accept it by mistake.
    listCase(
        "weapons with a code holding a line break", "/weapons",
        R"({"errno":0,"data":{"weapons":[{"id":"1-1\n","unlock":1}]}})",
        [s](Done d) {
            s->weaponList([d](bool ok, std::vector<Weapon> w) { d(b(ok) + " " + std::to_string(w.size())); });
        },
        R"({"type":0})");
    return all;
}

class CatalogueTest : public ServerFixture {
  protected:
    // One operation against `answer`: how often it called back (a short wait catches a second call)
    // and what it reported last.
    std::pair<int, std::string> run(const Case& c, const std::string& answer) {
        peer_->answerEverything(answer);
        c.before();
        int calls = 0;
        std::string result;
        c.call([&](std::string r) {
            ++calls;
            result = std::move(r);
        });
        // EXPECT and not ASSERT, because the fatal form of the macro cannot be used in a function
        // that returns a value. On a timeout the count stays 0, and the caller's comparison with 1
        // fails too.
        EXPECT_TRUE(testpeer::pumpUntil([&] { return calls > 0; }));
        testpeer::pumpUntil([] { return false; }, std::chrono::milliseconds(5));
        return {calls, result};
    }
};

TEST_F(CatalogueTest, EveryOperationAgainstTheScriptedPeer) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // Requests of earlier rows have to go first, since the check below expects exactly one
        // received request.
        peer_->clear();
        peer_->answerEverything(c.answer);
        c.before();
        // `before` assigns fields directly, without saving. If they were not written here, a
        // refused answer that rightly saves nothing would leave disk and memory different and fail
        // the comparison at the end of the loop.
        saveAll(); // the state before the answer is on disk too
        int calls = 0;
        std::string result;
        c.call([&](std::string r) {
            ++calls;
            result = std::move(r);
        });
        // This row has already called back by now, so waiting for `calls` would return before the
        // request had arrived. The request itself is awaited instead.
        if (std::string(c.path) == "/app/event") {
            ASSERT_TRUE(testpeer::pumpUntil([&] { return !peer_->received().empty(); }));
            testpeer::pumpUntil([] { return false; }, std::chrono::milliseconds(50)); // the ignored answer
        } else {
            ASSERT_TRUE(testpeer::pumpUntil([&] { return calls > 0; }));
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(calls, 1);
        const auto received = peer_->received();
        // Fatal, because the next line reads element 0.
        ASSERT_EQ(received.size(), 1u);
        const auto& r = received[0];
        EXPECT_EQ(r.method, c.method);
        EXPECT_EQ(r.path, c.path);
        if (std::string(c.method) == "POST") {
            EXPECT_EQ(r.contentType, "application/json; charset=utf-8");
            EXPECT_EQ(r.query, "");
            // A body that does not open leaves nothing worth comparing, so the error is checked
            // first and ends the test. The bodies are then compared as parsed JSON, which makes
            // the order of the keys irrelevant.
            const auto opened = testpeer::openEnvelope(r.body, key(), 'x', true);
            ASSERT_EQ(opened.error, "");
            EXPECT_EQ(opened.body, json::parse(c.requestBody));
        } else {
            EXPECT_EQ(r.body, "");
            EXPECT_EQ(r.query, c.requestBody);
        }
        // Has to come before the reload, so that it sees what the answer did in memory and not
        // what was read back.
        c.after();
        // What the answer changed in a persisted field is on disk: a restart reads the same.
        const std::string inMemory = persistedState();
        // The snapshot above is taken first because reloading replaces the values in memory. A
        // field that was changed but not saved then shows up as a difference.
        reloadFromDisk();
        EXPECT_EQ(persistedState(), inMemory);
    }
}

TEST_F(CatalogueTest, AddDiamondSendsTheTimeInSeconds) {
    bool result = false;
    int calls = 0;
    // The clock is read before the call and again at the end, so the sent time must lie between
    // the two. A value in milliseconds would be about a thousand times too large and fail the
    // upper bound.
    const auto before = std::time(nullptr);
    Server::getServer()->addDiamond("ad reward", 5, [&](bool ok, const CreditAnswer&) {
        result = ok;
        ++calls;
    });
    ASSERT_TRUE(testpeer::pumpUntil([&] { return calls > 0; }));
    EXPECT_TRUE(result);
    const auto opened = testpeer::openEnvelope(peer_->received().at(0).body, key(), 'x', true);
    ASSERT_EQ(opened.error, "");
    EXPECT_EQ(opened.body["description"], "ad reward");
    EXPECT_EQ(opened.body["diamond"], 5);
    // The timestamp travels as text. The check is fatal because get<std::string>() throws on a
    // JSON number.
    ASSERT_TRUE(opened.body["timestamp"].is_string());
    const long long ts = std::stoll(opened.body["timestamp"].get<std::string>());
    EXPECT_GE(ts, before);
    EXPECT_LE(ts, std::time(nullptr));
}

// A failed claim says whether the server answered it with a refusal or no answer came.
TEST_F(CatalogueTest, AFailedAddDiamondTellsARefusalFromALostAnswer) {
    struct Case {
        std::string answer;
        bool refused;
    };
    // Only an integer errno other than 0 counts as a refusal, with or without a "desc". The text
    // "7", a body that is not JSON and an object without errno all count as no usable answer.
    const Case cases[] = {
        {R"({"errno":7,"desc":"Nothing to collect"})", true},
        {R"({"errno":12})", true},
        {R"({"errno":"7"})", false},
        {"not json", false},
        {R"({"data":{}})", false},
    };
    for (const Case& c : cases) {
        peer_->answerEverything(c.answer);
        int calls = 0;
        CreditAnswer seen;
        Server::getServer()->addDiamond("Level Up", 5, [&](bool ok, const CreditAnswer& answer) {
            EXPECT_FALSE(ok);
            seen = answer;
            ++calls;
        });
        ASSERT_TRUE(testpeer::pumpUntil([&] { return calls > 0; }));
        EXPECT_EQ(seen.refused, c.refused) << c.answer;
    }
    // Comes last because it turns the Server away from the peer that the loop above depends on.
    pointAt("http://127.0.0.1:1");
    // Starts as true, the opposite of what is expected, so the final check passes only if the
    // callback really delivered false.
    bool refused = true;
    bool called = false;
    Server::getServer()->addDiamond("Level Up", 5, [&](bool, const CreditAnswer& answer) {
        refused = answer.refused;
        called = true;
    });
    ASSERT_TRUE(testpeer::pumpUntil([&] { return called; }));
    EXPECT_FALSE(refused) << "no answer at all";
}

// The failure values of each operation, by its path; `answerText` is the compact text of the answer
// (what a refused invitation code without "desc" reports).
std::string failureFor(const std::string& path, const std::string& answerText) {
    static const std::map<std::string, std::string> values{
        {"/config", "false null"},
        {"/weapons", "false 0"},
        {"/weapon/random", "false -1"},
        {"/lucky-wheel/rewards", "false 0"},
        {"/lucky-wheel", "false 0 0"},
        {"/game/end", "false 0 0 false"},
        {"/check-in/status", "false false 0 []"},
        {"/check-in", "false 0"},
        {"/game/start", "false "},
        {"/game/failed/reward", "false 0"},
        {"/feedback", "false"},
        {"/areas", "false 0"},
        {"/v3/reward/list", "false 0"},
        {"/reward/exchange", "false "},
        {"/reward/orders", "false 0"},
        {"/message", "false 0"},
        {"/message/read", "false"},
        {"/integral/u1", "false false"},
        {"/integral/", "false false"},
        {"/integral/reward", "false 0"},
        {"/inviteLog", "false 0"},
        {"/exchange/leaderboard", "false 0"},
    };
    // The one path whose failure value depends on the answer, so it cannot be in the table. For
    // the answer [1,2] it gives "false [1,2]".
    if (path == "/code/check") {
        return "false " + answerText;
    }
    const auto it = values.find(path);
    // A path missing from the table yields a readable text that matches no result, so a new
    // operation without an entry fails with its path in the message.
    return it == values.end() ? "no failure values listed for " + path : it->second;
}

// Whatever the peer answers, every operation calls back once with exactly its failure values.
TEST_F(CatalogueTest, MalformedAnswersGiveFailureValues) {
    struct Malformed {
        std::string answer;
        std::string text; // the answer as the operations see it: compact, or null when it is not JSON
    };
    // The expected texts are in nlohmann's compact form with sorted keys, so "data" comes before
    // "errno" whatever order was sent. An errno that is text, null, fractional or absent is a
    // failure even beside good data. The last answer is well-formed but nests 200 arrays, and is
    // expected to be treated like one that is not JSON.
    const Malformed answers[] = {
        {"", "null"},
        {"not json", "null"},
        {"[1,2]", "[1,2]"},
        {R"({"errno":"0","data":{}})", R"({"data":{},"errno":"0"})"},
        {R"({"errno":null})", R"({"errno":null})"},
        {R"({"errno":1.5})", R"({"errno":1.5})"},
        {R"({"data":{"id":"tok"}})", R"({"data":{"id":"tok"}})"},
        {"{\"errno\":0,\"data\":" + std::string(200, '[') + std::string(200, ']') + "}", "null"},
    };
    for (const Malformed& m : answers) {
        SCOPED_TRACE(m.answer);
        for (const Case& c : cases()) {
            // The event row reports "sent" whatever is answered, so it has no failure value. A
            // refused row differs from the plain row of its path mainly in its scripted answer,
            // which is replaced here, so running it would repeat that row.
            if (std::string(c.path) == "/app/event" ||
                std::string(c.name).find("refused") != std::string::npos) {
                continue;
            }
            SCOPED_TRACE(c.name);
            EXPECT_EQ(run(c, m.answer), std::make_pair(1, failureFor(c.path, m.text)));
        }
    }
}

// An operation whose answer handling throws still calls back exactly once, with its failure values,
// whatever the answer was.
TEST_F(CatalogueTest, AThrowingAnswerHandlerCallsBackOnceWithFailureValues) {
    // The hook throws in place of normal handling, so even rows with a good answer must end in
    // failure values. The refused rows are therefore kept in this loop.
    Server::getServer()->setAnswerHookForTesting([] { throw std::runtime_error("out of memory, say"); });
    for (const Case& c : cases()) {
        if (std::string(c.path) == "/app/event") {
            continue;
        }
        SCOPED_TRACE(c.name);
        // The empty text means that a failed invitation code must report just "false ", without
        // the answer it would otherwise quote.
        EXPECT_EQ(run(c, c.answer), std::make_pair(1, failureFor(c.path, "")));
    }
    // The hook sits on the shared Server and would go on throwing for later operations. The loop
    // above uses only non-fatal checks, so a mismatch does not skip this line.
    Server::getServer()->setAnswerHookForTesting(nullptr);
}

// A completion that throws is called once, not again with failure values.
TEST_F(CatalogueTest, AThrowingCompletionIsNotCalledTwice) {
    peer_->answerEverything(R"({"errno":0,"data":{"diamond":4}})");
    int calls = 0;
    Server::getServer()->checkIn([&](bool ok, int32_t diamond) {
        // Counted before the throw, otherwise the call would go unnoticed and the wait below would
        // time out.
        ++calls;
        EXPECT_TRUE(ok);
        EXPECT_EQ(diamond, 4);
        throw std::runtime_error("a screen's fault");
    });
    ASSERT_TRUE(testpeer::pumpUntil([&] { return calls > 0; }));
    // Gives a second call time to arrive; without this wait the count would be read right after
    // the first.
    testpeer::pumpUntil([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_EQ(calls, 1);
}

// The uid goes into the path of /integral/<uid>: plain letters and digits as they are, anything that
// could leave the segment percent-encoded.
TEST_F(CatalogueTest, TheUidIsEncodedIntoItsPathSegment) {
    // A "%" already in the uid becomes "%25", so it cannot be read as the start of an escape. The
    // last uid is one accented letter in two UTF-8 bytes, and each byte is encoded separately.
    const std::pair<const char*, const char*> cases[] = {
        {"u42", "/integral/u42"},
        {"a/b?c#d%e f", "/integral/a%2Fb%3Fc%23d%25e%20f"},
        {"x\\y\t", "/integral/x%5Cy%09"},
        {"\xC3\xA9", "/integral/%C3%A9"},
    };
    for (const auto& [uid, target] : cases) {
        SCOPED_TRACE(uid);
        peer_->clear();
        User::getUser()->uid = uid;
        int calls = 0;
        Server::getServer()->integralInfo([&](bool, bool) { ++calls; });
        ASSERT_TRUE(testpeer::pumpUntil([&] { return calls > 0; }));
        ASSERT_EQ(peer_->received().size(), 1u);
        // Compares `target`, where the escapes are still visible, so a "?" that slipped through as
        // the start of a query would show up as a difference.
        EXPECT_EQ(peer_->received()[0].target, target);
    }
}

} // namespace
