// The lucky wheel: six rewards; spins counted per server day (UTC) up to the "k7" limit. The
// server draws the prize and credits it at once.
#include "Crypto.h"
#include "Database.h"
#include "Features.h"
#include "GameRules.h"
#include "Ledger.h"
#include "Options.h"

namespace devserver {

namespace {

// Counts the rows that spin inserts. No counter has to be reset, because a new day has no rows
// yet.
int64_t spinsToday(Context& ctx, const std::string& uid) {
    auto r = ctx.db.row("SELECT COUNT(*) FROM spins WHERE uid = ? AND day = ?", {uid, ctx.clock.today()});
    return r ? r->integer(0) : 0;
}

Answer rewards(Context& ctx, Call& call) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : rules::wheelRewards()) {
        list.push_back({{"type", r.type}, {"value", r.value}});
    }
    // "num" is the number of spins already used today, not the number left.
    return Answer::ok({{"rewards", list}, {"num", spinsToday(ctx, call.uid)}});
}

Answer spin(Context& ctx, Call& call) {
    // The count and the new row share one transaction, so the limit is checked against the state
    // the spin is added to.
    Database::Transaction tx(ctx.db);
    if (!tx.active()) {
        return Answer::busy();
    }
    if (spinsToday(ctx, call.uid) >= ctx.options.wheelSpinLimit) {
        return Answer::error(kLimitReached, "No spins left today");
    }
    int total = 0;
    for (const auto& r : rules::wheelRewards()) {
        total += r.weight;
    }
    auto roll = static_cast<int>(crypto::randomBelow(static_cast<uint32_t>(total)));
    const rules::WheelReward* won = &rules::wheelRewards().back();
    // Each slot's weight is taken off the roll until the rest falls inside a slot. A roll of 60
    // becomes 30 and then 5, which is below 20, so the third slot wins 100 coins. A roll below the
    // total ends at one of the slots; the last slot is only the starting value.
    for (const auto& r : rules::wheelRewards()) {
        if (roll < r.weight) {
            won = &r;
            break;
        }
        roll -= r.weight;
    }
    const int64_t now = ctx.clock.now();
    const bool coins = won->type == 1;
    // The day comes from the same clock reading as the creation time, so the two agree even around
    // midnight. The spin is stored first, then the prize is credited, then both are committed; a
    // failure in between leaves neither.
    if (ctx.db.run("INSERT INTO spins (uid, day, type, value, created) VALUES (?, ?, ?, ?, ?)",
                   {call.uid, Clock::day(now), int64_t{won->type}, won->value, now}) != 1 ||
        !ledger::apply(ctx.db, call.uid, coins ? won->value : 0, coins ? 0 : won->value, "lucky wheel",
                       now) ||
        !tx.commit()) {
        return Answer::error(kInternal, "The spin could not be recorded");
    }
    return Answer::ok({{"type", won->type}, {"resultType", won->type}, {"value", won->value}});
}

} // namespace

void registerLuckyWheel(Routes& routes) {
    routes["/lucky-wheel/rewards"] = {
        RouteKind::Player, [](Context& ctx, Call& c) { return rewards(ctx, c); }, Access::ReadOnly};
    routes["/lucky-wheel"] = {RouteKind::Player, [](Context& ctx, Call& c) { return spin(ctx, c); }};
}

} // namespace devserver
