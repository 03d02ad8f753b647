// "/addDiamond" pays only what the server itself offered, once:
//  - "Level Up" with the level's diamonds, or "Level Up Nx" with N times them, N being the
//    multiplier offered with the level-up (the latest unpaid level-up);
//  - "Check In 3x" with three times today's check-in bonus: the check-in already paid the bonus
//    once, so this pays the two that make it three.
// Anything else is refused. A claim of the latest offer of its kind that was already paid answers
// ok without paying again: the client retries a collect whose answer it never got (a dropped
// connection after the payment), and refusing it would hold the player on the reward screen.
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

// Does the claim name one of the forms the offer could be collected in?
bool claims(const std::string& description, int64_t amount, const std::string& kind, int64_t base,
            int64_t multiplier) {
    if (kind == "levelup") {
        return (description == "Level Up" && amount == base) ||
               (description == "Level Up " + std::to_string(multiplier) + "x" && amount == base * multiplier);
    }
    return description == "Check In 3x" && base > 0 && amount == base * 3;
}

// The latest offer of the kind, already paid, claimed again in one of its forms: ok, nothing paid.
Answer repeatedClaim(Context& ctx, const std::string& uid, const std::string& kind,
                     const std::string& description, int64_t amount) {
    auto latest = ctx.db.row("SELECT used, base, multiplier FROM offers WHERE uid = ? AND kind = ? "
                             "ORDER BY id DESC LIMIT 1",
                             {uid, kind});
    if (latest && latest->integer(0) == 1 &&
        claims(description, amount, kind, latest->integer(1), latest->integer(2))) {
        return Answer::ok({{"diamond", ledger::balance(ctx.db, uid)["diamond"]}, {"credited", 0}});
    }
    return Answer::error(kRefused, "Nothing to collect");
}

Answer addDiamond(Context& ctx, Call& call) {
    auto description = body::string(call.body, "description", 64);
    auto amount = body::integer(call.body, "diamond", INT32_MIN, INT32_MAX);
    if (!description || !amount) {
        return Answer::error(kBadBody, "The request needs \"description\" and \"diamond\"");
    }
    Database::Transaction tx(ctx.db);
    if (!tx.active()) {
        return Answer::busy();
    }
    Answer answer = Answer::error(kRefused, "Nothing to collect");
    const std::string kind = description->rfind("Level Up", 0) == 0 ? "levelup"
                             : *description == "Check In 3x"        ? "checkin"
                                                                    : "";
    if (kind == "levelup") {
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
        } else {
            answer = repeatedClaim(ctx, call.uid, kind, *description, *amount);
        }
    } else if (kind == "checkin") {
        auto offer = ctx.db.row("SELECT id, base FROM offers WHERE uid = ? AND kind = 'checkin' AND used = 0 "
                                "ORDER BY id DESC LIMIT 1",
                                {call.uid});
        if (offer && offer->integer(1) > 0 && *amount == offer->integer(1) * 3) {
            answer = grant(ctx, call.uid, offer->integer(0), offer->integer(1) * 2, "check-in 3x");
        } else if (!offer) {
            answer = repeatedClaim(ctx, call.uid, kind, *description, *amount);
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
