// Server messages: every new player gets one "CONGRATULATIONS" message whose diamonds are paid when
// it is read. Reading answers the new diamond balance; ids that are not the player's unread
// messages are passed over.
#include "Body.h"
#include "Database.h"
#include "Features.h"
#include "Ledger.h"
#include "Paging.h"

namespace devserver {

namespace {

Answer unread(Context& ctx, Call& call) {
    auto page = pageOf(call.body, "page_num", "page_size");
    if (!page) {
        return Answer::error(kBadBody, "\"page_num\" from 1 and \"page_size\" from 1 to 100 are needed");
    }
    nlohmann::json list = nlohmann::json::array();
    // Listing does not mark a message as read, so it comes back until the player reads it. The
    // oldest come first, by id.
    for (const auto& r : ctx.db.rows("SELECT id, title, content, image, url, type FROM messages "
                                     "WHERE uid = ? AND read = 0 ORDER BY id LIMIT ? OFFSET ?",
                                     {call.uid, page->size, page->offset()})) {
        list.push_back({{"id", r.text(0)},
                        {"title", r.text(1)},
                        {"content", r.text(2)},
                        {"image", r.text(3)},
                        {"url", r.text(4)},
                        {"type", r.integer(5)}});
    }
    return Answer::ok({{"messages", list}});
}

// The whole list is parsed before the transaction opens, so a single malformed id rejects the call
// before any message is marked or paid.
Answer read(Context& ctx, Call& call) {
    auto ids = body::string(call.body, "id", 4096);
    if (!ids) {
        return Answer::error(kBadBody, "\"id\" must be message ids joined by ','");
    }
    std::vector<int64_t> parsed;
    std::size_t pos = 0;
    // Splits at the commas: "3,7" gives 3 and then 7. An empty string skips the loop and is not an
    // error. Because pos may equal the size, the empty part after the comma in "3," is parsed like
    // the others instead of being dropped.
    while (!ids->empty() && pos <= ids->size()) {
        std::size_t comma = ids->find(',', pos);
        std::string part = ids->substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        auto id = body::parseDecimal(part, 1, INT64_MAX);
        if (!id) {
            return Answer::error(kBadBody, "\"id\" must be message ids joined by ','");
        }
        parsed.push_back(*id);
        if (comma == std::string::npos) {
            break;
        }
        pos = comma + 1;
    }
    Database::Transaction tx(ctx.db);
    if (!tx.active()) {
        return Answer::busy();
    }
    const int64_t now = ctx.clock.now();
    for (int64_t id : parsed) {
        // The query asks for the id, the owner and the unread state together. An id given twice,
        // as in "7,7", pays once: the first pass marks the message, so the second finds no row.
        auto m =
            ctx.db.row("SELECT diamond FROM messages WHERE id = ? AND uid = ? AND read = 0", {id, call.uid});
        if (!m) {
            continue;
        }
        // Marking and paying go together, and a failure at one message also undoes those handled
        // before it in this call. A message without diamonds is still marked, as apply accepts a
        // change of 0.
        if (ctx.db.run("UPDATE messages SET read = 1 WHERE id = ?", {id}) != 1 ||
            !ledger::apply(ctx.db, call.uid, 0, m->integer(0), "message " + std::to_string(id), now)) {
            return Answer::error(kInternal, "The message could not be read");
        }
    }
    // Read after the loop, so it includes all the payments of this call. If no id matched, it is
    // simply the current balance.
    nlohmann::json answer = {{"diamond", ledger::balance(ctx.db, call.uid)["diamond"]}};
    if (!tx.commit()) {
        return Answer::error(kInternal, "The message could not be read");
    }
    return Answer::ok(std::move(answer));
}

} // namespace

void registerMessages(Routes& routes) {
    routes["/message"] = {RouteKind::Player, [](Context& ctx, Call& c) { return unread(ctx, c); },
                          Access::ReadOnly};
    routes["/message/read"] = {RouteKind::Player, [](Context& ctx, Call& c) { return read(ctx, c); }};
}

} // namespace devserver
