// The seven-day check-in calendar: one check-in a server day (UTC); consecutive days walk the
// calendar, a missed day or a completed week starts it again at day 1. The day's bonus is paid at
// once, and a "Check In 3x" of that bonus is offered (see Rewards).
#include "Database.h"
#include "Features.h"
#include "GameRules.h"
#include "Ledger.h"

namespace devserver {

namespace {

struct Calendar {
    bool checkedInToday = false;
    int64_t days = 0; // calendar days done, today's included
};

Calendar calendarOf(Context& ctx, const std::string& uid) {
    const int64_t now = ctx.clock.now();
    Calendar c;
    if (auto today =
            ctx.db.row("SELECT streak FROM checkins WHERE uid = ? AND day = ?", {uid, Clock::day(now)})) {
        c.checkedInToday = true;
        c.days = today->integer(0);
        return c;
    }
    auto yesterday =
        ctx.db.row("SELECT streak FROM checkins WHERE uid = ? AND day = ?", {uid, Clock::day(now - 86400)});
    if (yesterday && yesterday->integer(0) < 7) {
        c.days = yesterday->integer(0);
    }
    return c;
}

nlohmann::json bonusList() {
    nlohmann::json list = nlohmann::json::array();
    for (int64_t b : rules::checkInBonus()) {
        list.push_back(b);
    }
    return list;
}

Answer status(Context& ctx, Call& call) {
    Calendar c = calendarOf(ctx, call.uid);
    return Answer::ok({{"checkIn", c.checkedInToday}, {"days", c.days}, {"checkInBonus", bonusList()}});
}

Answer checkIn(Context& ctx, Call& call) {
    Database::Transaction tx(ctx.db);
    if (!tx.active()) {
        return Answer::busy();
    }
    Calendar c = calendarOf(ctx, call.uid);
    if (c.checkedInToday) {
        return Answer::error(kLimitReached, "You have already checked in today");
    }
    const int64_t now = ctx.clock.now();
    const int64_t day = c.days + 1;
    const int64_t bonus = rules::checkInBonus()[static_cast<std::size_t>(day - 1)];
    if (ctx.db.run("INSERT INTO checkins (uid, day, streak, bonus, created) VALUES (?, ?, ?, ?, ?)",
                   {call.uid, Clock::day(now), day, bonus, now}) != 1 ||
        ctx.db.run("UPDATE offers SET used = 1 WHERE uid = ? AND kind = 'checkin' AND used = 0", {call.uid}) <
            0 ||
        ctx.db.run("INSERT INTO offers (uid, kind, base, multiplier, created) VALUES (?, 'checkin', ?, 3, ?)",
                   {call.uid, bonus, now}) != 1 ||
        !ledger::apply(ctx.db, call.uid, 0, bonus, "check-in day " + std::to_string(day), now) ||
        !tx.commit()) {
        return Answer::error(kInternal, "The check-in could not be recorded");
    }
    return Answer::ok({{"diamond", bonus}, {"days", day}});
}

} // namespace

void registerCheckIn(Routes& routes) {
    routes["/check-in/status"] = {RouteKind::Player, [](Context& ctx, Call& c) { return status(ctx, c); },
                                  Access::ReadOnly};
    routes["/check-in"] = {RouteKind::Player, [](Context& ctx, Call& c) { return checkIn(ctx, c); }};
}

} // namespace devserver
