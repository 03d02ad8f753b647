// Invitation codes are uids. Entering a friend's code pays the player "k5" diamonds and the friend
// "k6", once: a player has at most one inviter, never themself, and two players cannot invite each
// other.
#include "Body.h"
#include "Database.h"
#include "Features.h"
#include "Ledger.h"
#include "Options.h"
#include "Paging.h"

#include <cctype>

namespace devserver {

namespace {

// Drops whitespace anywhere in the code and upper-cases the rest, so " ab c1" becomes "ABC1". This
// relies on uids having no lower-case letters. The casts to unsigned char are needed because
// isspace and toupper are undefined for negative values, which a non-ASCII byte can be in a plain
// char.
std::string normalised(std::string code) {
    std::string out;
    for (char ch : code) {
        if (!std::isspace(static_cast<unsigned char>(ch))) {
            out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
        }
    }
    return out;
}

Answer check(Context& ctx, Call& call) {
    auto raw = body::string(call.body, "code", 64);
    if (!raw) {
        return Answer::error(kBadBody, "\"code\" must be a string");
    }
    const std::string code = normalised(*raw);
    if (code.empty()) {
        return Answer::error(kBadBody, "Please enter an invitation code");
    }
    // Both accounts are read inside the transaction, so the checks below and the payments work on
    // the same state.
    Database::Transaction tx(ctx.db);
    if (!tx.active()) {
        return Answer::busy();
    }
    auto me = ledger::find(ctx.db, call.uid);
    auto friendAccount = ledger::find(ctx.db, code);
    if (!me) {
        return Answer::error(kUnknownUid, "Unknown player");
    }
    // This comes before the checks of the code itself, so a player who already has an inviter gets
    // this answer whatever they type.
    if (!me->inviter.empty()) {
        return Answer::error(kLimitReached, "You have already entered an invitation code");
    }
    if (code == me->uid) {
        return Answer::error(kRefused, "You cannot use your own invitation code");
    }
    if (!friendAccount) {
        return Answer::error(kRefused, "Invalid invitation code");
    }
    // If B joined with A's code, A cannot enter B's. Only this direct pair is compared, not longer
    // chains.
    if (friendAccount->inviter == me->uid) {
        return Answer::error(kRefused, "Your friend joined with your code already");
    }
    const int64_t now = ctx.clock.now();
    const int64_t mine = ctx.options.inviteCodeBonus;
    const int64_t theirs = ctx.options.inviteBonus;
    // The condition on an empty inviter repeats the earlier check within the update: if one is
    // already set, no row changes and nobody is paid. The invites row keeps the friend's share,
    // which is what the friend's list shows. If a later step fails, the return without a commit
    // undoes the earlier ones. A bonus of 0 is no failure, since apply accepts it.
    if (ctx.db.run("UPDATE accounts SET inviter = ? WHERE uid = ? AND inviter = ''", {code, me->uid}) != 1 ||
        ctx.db.run("INSERT INTO invites (invitee, inviter, diamond, created) VALUES (?, ?, ?, ?)",
                   {me->uid, code, theirs, now}) != 1 ||
        !ledger::apply(ctx.db, me->uid, 0, mine, "invited by " + code, now) ||
        !ledger::apply(ctx.db, code, 0, theirs, "invited " + me->uid, now)) {
        return Answer::error(kInternal, "The invitation could not be recorded");
    }
    // "diamond" is the player's own bonus, not the friend's, and the balance already includes it.
    nlohmann::json answer = {
        {"balance", ledger::balance(ctx.db, me->uid)}, {"diamond", mine}, {"inviter", code}};
    if (!tx.commit()) {
        return Answer::error(kInternal, "The invitation could not be recorded");
    }
    return Answer::ok(std::move(answer));
}

Answer friends(Context& ctx, Call& call) {
    auto page = pageOf(call.body, "page_num", "page_size");
    if (!page) {
        return Answer::error(kBadBody, "\"page_num\" from 1 and \"page_size\" from 1 to 100 are needed");
    }
    nlohmann::json records = nlohmann::json::array();
    // Here the caller is the inviter, and the name shown for each friend is their uid. Sorting by
    // invitee as well keeps the pages steady when several friends joined at the same time.
    for (const auto& r : ctx.db.rows("SELECT invitee, diamond, created FROM invites WHERE inviter = ? "
                                     "ORDER BY created DESC, invitee LIMIT ? OFFSET ?",
                                     {call.uid, page->size, page->offset()})) {
        records.push_back(
            {{"ctime", Clock::dateTime(r.integer(2))}, {"name", r.text(0)}, {"diamond", r.integer(1)}});
    }
    return Answer::ok({{"inviteRecords", records}});
}

} // namespace

void registerInvitations(Routes& routes) {
    routes["/code/check"] = {RouteKind::Player, [](Context& ctx, Call& c) { return check(ctx, c); }};
    routes["/inviteLog"] = {RouteKind::Player, [](Context& ctx, Call& c) { return friends(ctx, c); },
                            Access::ReadOnly};
}

} // namespace devserver
