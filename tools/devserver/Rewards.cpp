// "/addDiamond" pays only what the server itself offered, once:
//  - "Level Up" with the level's diamonds, or "Level Up Nx" with N times them, N being the
//    multiplier offered with the level-up (the latest unpaid level-up);
//  - "Check In 3x" with three times today's check-in bonus: the check-in already paid the bonus
//    once, so this pays the two that make it three.
// Anything else is refused.
#include "Body.h"
#include "Database.h"
#include "Features.h"
#include "Ledger.h"

namespace devserver {

namespace {

Answer grant(Context& ctx, const std::string& uid, int64_t offerId, int64_t credit,
             const std::string& reason) {
    const int64_t now = ctx.clock.now();
    if (ctx.db.run("UPDATE offers SET used = 1 WHERE id = ? AND used = 0", {offerId}) != 1 ||
        !ledger::apply(ctx.db, uid, 0, credit, reason, now)) {
        return Answer::error(kInternal, "The diamonds could not be credited");
    }
    return Answer::ok({{"diamond", ledger::balance(ctx.db, uid)["diamond"]}, {"credited", credit}});
}

Answer addDiamond(Context& ctx, Call& call) {
    auto description = body::string(call.body, "description", 64);
    auto amount = body::integer(call.body, "diamond", INT32_MIN, INT32_MAX);
    if (!description || !amount) {
        return Answer::error(kBadBody, "The request needs \"description\" and \"diamond\"");
    }
    Database::Transaction tx(ctx.db);
    if (!tx.active()) {
        return Answer::error(kInternal, "The server is busy, please try again");
    }
    Answer answer = Answer::error(kRefused, "Nothing to collect");
    if (description->rfind("Level Up", 0) == 0) {
        auto offer = ctx.db.row("SELECT id, base, multiplier FROM offers WHERE uid = ? AND kind = 'levelup' "
                                "AND used = 0 ORDER BY id DESC LIMIT 1",
                                {call.uid});
        if (offer) {
            const int64_t base = offer->integer(1);
            const int64_t m = offer->integer(2);
            if (*description == "Level Up" && *amount == base) {
                answer = grant(ctx, call.uid, offer->integer(0), base, "level up");
            } else if (*description == "Level Up " + std::to_string(m) + "x" && *amount == base * m) {
                answer =
                    grant(ctx, call.uid, offer->integer(0), base * m, "level up " + std::to_string(m) + "x");
            }
        }
    } else if (*description == "Check In 3x") {
        auto offer = ctx.db.row("SELECT id, base FROM offers WHERE uid = ? AND kind = 'checkin' AND used = 0 "
                                "ORDER BY id DESC LIMIT 1",
                                {call.uid});
        if (offer && offer->integer(1) > 0 && *amount == offer->integer(1) * 3) {
            answer = grant(ctx, call.uid, offer->integer(0), offer->integer(1) * 2, "check-in 3x");
        }
    }
    if (answer.isOk() && !tx.commit()) {
        return Answer::error(kInternal, "The diamonds could not be credited");
    }
    return answer;
}

} // namespace

void registerRewards(Routes& routes) {
    routes["/addDiamond"] = {RouteKind::Player, [](Context& ctx, Call& c) { return addDiamond(ctx, c); }};
}

} // namespace devserver
