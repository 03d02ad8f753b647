// The gift shop: regions, the gift cards of a region (pictures served by this server), orders that
// cost diamonds, the player's orders paged, and the recent withdrawals of all players paged.
// Order states: 0 processing, 1 pending, 2 sent, 3 failed (the diamonds go back). A developer moves
// an order on with the admin call "/admin/order".
#include "Body.h"
#include "Crypto.h"
#include "Database.h"
#include "Features.h"
#include "GameRules.h"
#include "Ledger.h"
#include "Paging.h"

#include <algorithm>

namespace devserver {

namespace {

Answer areas(Context&, Call&) {
    return Answer::ok({{"areas", rules::areas()}});
}

Answer cards(Context& ctx, Call& call) {
    auto area = body::string(call.body, "area", 128);
    if (!area) {
        return Answer::error(kBadBody, "\"area\" must be a region name");
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& c : rules::giftCards()) {
        if (c.area != *area) {
            continue;
        }
        list.push_back({{"area", c.area},
                        {"diamond", c.diamond},
                        {"id", c.id},
                        {"name", c.name},
                        {"currency", c.currency},
                        {"currencyCode", c.currencyCode},
                        {"price", std::to_string(c.faceValue)},
                        {"imgUrl", ctx.apiBaseUrl + "/static/cards/" + c.picture},
                        {"isLock", 0},
                        {"isSale", c.isSale},
                        {"isHot", c.isHot}});
    }
    // The balance too: the shop shows what the player holds (a failed order gives diamonds back).
    return Answer::ok({{"rewards", list}, {"balance", ledger::balance(ctx.db, call.uid)}});
}

// Checks the shape only: exactly one '@' with something on both sides, and no space or line break.
// "a@b" passes; "@b", "a@" and "a@b@c" do not.
bool plausibleEmail(const std::string& e) {
    auto at = e.find('@');
    return at != std::string::npos && at > 0 && at + 1 < e.size() &&
           e.find('@', at + 1) == std::string::npos &&
           std::none_of(e.begin(), e.end(), [](char ch) { return ch == ' ' || ch == '\n' || ch == '\r'; });
}

// The body and the card are checked first, so a bad request never opens a transaction. After that
// the charge, the order row and the new balance belong to one transaction, and a return before the
// commit leaves neither a charge nor an order.
Answer exchange(Context& ctx, Call& call) {
    auto email = body::string(call.body, "email", 254);
    auto id = body::string(call.body, "id", 64);
    auto phone = body::string(call.body, "phone", 32);
    // An empty id is not caught here; it matches no card and is refused further down.
    if (!email || !id || !phone || email->empty() || phone->empty()) {
        return Answer::error(kBadBody, "Input can not be empty");
    }
    if (!plausibleEmail(*email)) {
        return Answer::error(kBadBody, "Please enter a valid email address");
    }
    const rules::GiftCard* card = rules::findCard(*id);
    if (!card) {
        return Answer::error(kRefused, "This gift card is not on offer");
    }
    Database::Transaction tx(ctx.db);
    if (!tx.active()) {
        return Answer::busy();
    }
    // One reading of the clock serves both the ledger line and the order row, so their times
    // agree.
    const int64_t now = ctx.clock.now();
    // The order id is made before the charge because the ledger line names it as the reason.
    const std::string rid = "R" + crypto::randomHex(8);
    // No balance check is needed beforehand: apply itself refuses a charge that would take the
    // diamonds below zero. With 4000 diamonds, a card for 5000 ends here and no order is written.
    if (!ledger::apply(ctx.db, call.uid, 0, -card->diamond, "order " + rid, now)) {
        return Answer::error(kNotEnough, "Not Enough Diamonds");
    }
    // Name, currency, price and diamonds are copied from the card into the order. The player's
    // list and a later refund use these copies, so a change to the catalogue does not alter orders
    // already placed.
    if (ctx.db.run("INSERT INTO orders (rid, uid, card, name, currency, price, diamond, email, phone, "
                   "status, created) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)",
                   {rid, call.uid, card->id, card->name, card->currency, std::to_string(card->faceValue),
                    card->diamond, *email, *phone, now}) != 1) {
        return Answer::error(kInternal, "The order could not be placed");
    }
    // The balance is read after the charge and inside the transaction, so it already includes this
    // order. It is sent only if the commit succeeds.
    nlohmann::json answer = {{"desc", "We have received your order"},
                             {"rid", rid},
                             {"diamond", ledger::balance(ctx.db, call.uid)["diamond"]}};
    if (!tx.commit()) {
        return Answer::error(kInternal, "The order could not be placed");
    }
    return Answer::ok(std::move(answer));
}

Answer orders(Context& ctx, Call& call) {
    auto page = pageOf(call.body, "page_num", "page_size");
    if (!page) {
        return Answer::error(kBadBody, "\"page_num\" from 1 and \"page_size\" from 1 to 100 are needed");
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r :
         ctx.db.rows("SELECT rid, card, name, currency, price, diamond, status, created FROM orders "
                     "WHERE uid = ? ORDER BY created DESC, rowid DESC LIMIT ? OFFSET ?",
                     {call.uid, page->size, page->offset()})) {
        list.push_back({{"rid", r.text(0)},
                        {"id", r.text(1)},
                        {"name", r.text(2)},
                        {"currency", r.text(3)},
                        {"price", r.text(4)},
                        {"diamond", r.integer(5)},
                        {"status", r.integer(6)},
                        {"ctime", Clock::dateTime(r.integer(7))}});
    }
    return Answer::ok({{"orders", list}, {"balance", ledger::balance(ctx.db, call.uid)}});
}

// Other players see a shortened uid only.
std::string publicName(const std::string& uid) {
    // The number of stars is fixed, so "ABCDEFG" becomes "ABC****" and its length is not shown. A
    // uid of three characters or fewer is returned whole.
    return uid.size() <= 3 ? uid : uid.substr(0, 3) + "****";
}

Answer leaderboard(Context& ctx, Call& call) {
    auto page = pageOf(call.body, "pageNum", "pageSize");
    if (!page) {
        return Answer::error(kBadBody, "\"pageNum\" from 1 and \"pageSize\" from 1 to 100 are needed");
    }
    nlohmann::json list = nlohmann::json::array();
    // Failed orders are left out, but orders still processing or pending do count as recent
    // withdrawals.
    for (const auto& r : ctx.db.rows("SELECT uid, currency, price, created FROM orders WHERE status != 3 "
                                     "ORDER BY created DESC, rowid DESC LIMIT ? OFFSET ?",
                                     {page->size, page->offset()})) {
        // Unlike in the player's own list, ctime is the stored number as a string, not a formatted
        // date. The price was stored as text and becomes a number again, or 0 if it cannot be
        // parsed.
        list.push_back({{"ctime", std::to_string(r.integer(3))},
                        {"username", publicName(r.text(0))},
                        {"currency", r.text(1)},
                        {"price", body::parseDecimal(r.text(2), 0, INT32_MAX).value_or(0)}});
    }
    return Answer::ok({{"recentExchangeInfo", list}});
}

// {"rid": "...", "status": 0-3}. Sent and failed are final; failing an order gives the diamonds back.
Answer setOrderStatus(Context& ctx, Call& call) {
    auto rid = body::string(call.body, "rid", 64);
    auto status = body::integer(call.body, "status", 0, 3);
    if (!rid || !status) {
        return Answer::error(kBadBody, "The call needs \"rid\" and \"status\" 0 to 3");
    }
    Database::Transaction tx(ctx.db);
    if (!tx.active()) {
        return Answer::busy();
    }
    // The status is read in the same transaction that changes it, so the check for a final order
    // and the update belong together.
    auto order = ctx.db.row("SELECT uid, diamond, status FROM orders WHERE rid = ?", {*rid});
    if (!order) {
        return Answer::error(kRefused, "Unknown order");
    }
    // Refusing states 2 and 3 also keeps a failed order from being refunded twice. An open order
    // may move between 0 and 1 in either direction, or be set to the state it already has.
    if (order->integer(2) >= 2) {
        return Answer::error(kRefused, "The order is final");
    }
    // The order of these conditions matters: the update first, then the refund if the new status
    // is 3, and the commit last. The first failure skips the rest, so a refund that fails also
    // leaves the status as it was. The amount returned is the one stored with the order.
    if (ctx.db.run("UPDATE orders SET status = ? WHERE rid = ?", {*status, *rid}) != 1 ||
        (*status == 3 && !ledger::apply(ctx.db, order->text(0), 0, order->integer(1),
                                        "order " + *rid + " failed", ctx.clock.now())) ||
        !tx.commit()) {
        return Answer::error(kInternal, "The order could not be changed");
    }
    return Answer::ok({{"rid", *rid}, {"status", *status}});
}

} // namespace

// Handlers marked ReadOnly only select rows or read the fixed tables. The two that open a
// transaction, exchange and setOrderStatus, go without the mark.
void registerGiftShop(Routes& routes) {
    routes["/areas"] = {RouteKind::Player, [](Context& ctx, Call& c) { return areas(ctx, c); },
                        Access::ReadOnly};
    routes["/v3/reward/list"] = {RouteKind::Player, [](Context& ctx, Call& c) { return cards(ctx, c); },
                                 Access::ReadOnly};
    routes["/reward/exchange"] = {RouteKind::Player, [](Context& ctx, Call& c) { return exchange(ctx, c); }};
    routes["/reward/orders"] = {RouteKind::Player, [](Context& ctx, Call& c) { return orders(ctx, c); },
                                Access::ReadOnly};
    routes["/exchange/leaderboard"] = {
        RouteKind::PublicGet, [](Context& ctx, Call& c) { return leaderboard(ctx, c); }, Access::ReadOnly};
    routes["/admin/order"] = {RouteKind::Admin, [](Context& ctx, Call& c) { return setOrderStatus(ctx, c); }};
}

} // namespace devserver
