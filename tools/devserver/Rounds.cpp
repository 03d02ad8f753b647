// Rounds: "/game/start" issues a token for a round id; "/game/end" settles it once (a re-sent
// settlement gets the first answer again and credits nothing twice); clearing the last round of the
// player's level raises the level and offers that level's diamonds, which "/addDiamond" pays.
#include "Body.h"
#include "Crypto.h"
#include "Database.h"
#include "Features.h"
#include "GameRules.h"
#include "Ledger.h"
#include "Options.h"

#include <algorithm>

namespace devserver {

namespace {

// Fits a signed 32-bit integer, whose largest value is 2,147,483,647.
constexpr int64_t kMaxRoundId = 2000000000;

// Each call opens a new row under its own token, even for a gid the player has started before. The
// gid is not compared with the player's level here; end() does that when it decides about a
// level-up.
Answer start(Context& ctx, Call& call) {
    auto gid = body::integerOrText(call.body, "gid", 1, kMaxRoundId);
    if (!gid) {
        return Answer::error(kBadBody, "\"gid\" must be a round id");
    }
    std::string token = crypto::randomHex(16);
    if (ctx.db.run("INSERT INTO rounds (token, uid, gid, created) VALUES (?, ?, ?, ?)",
                   {token, call.uid, *gid, ctx.clock.now()}) != 1) {
        return Answer::error(kInternal, "The round could not be opened");
    }
    return Answer::ok({{"id", token}});
}

Answer end(Context& ctx, Call& call) {
    auto gid = body::integerOrText(call.body, "gid", 1, kMaxRoundId);
    auto token = body::string(call.body, "id", 64);
    // Negative scores pass this check on purpose of the range; the clamp further down turns them
    // into a credit of 0.
    auto coin = body::integer(call.body, "coin", INT32_MIN, INT32_MAX);
    auto status = body::string(call.body, "status", 2);
    if (!gid || !token || !coin || !status || (*status != "1" && *status != "2")) {
        return Answer::error(kBadBody,
                             "The settlement needs \"gid\", \"id\", \"coin\" and \"status\" 1 or 2");
    }
    // Opened before the round is read, so that the test of settled and the update that sets it
    // belong to one transaction. The returns below that come before commit() leave nothing
    // committed.
    Database::Transaction tx(ctx.db);
    if (!tx.active()) {
        return Answer::busy();
    }
    // Matching the uid as well makes another player's token look like an unknown round.
    auto round =
        ctx.db.row("SELECT gid, settled, answer FROM rounds WHERE token = ? AND uid = ?", {*token, call.uid});
    if (!round) {
        return Answer::error(kRefused, "Unknown round");
    }
    if (round->integer(0) != *gid) {
        return Answer::error(kRefused, "The round id does not match the round");
    }
    if (round->integer(1) != 0) {
        // With exceptions switched off, a stored text that is not JSON gives a discarded value,
        // which is tested next, instead of a throw.
        auto first = nlohmann::json::parse(round->text(2), nullptr, false);
        if (first.is_discarded()) {
            return Answer::error(kInternal, "The round's settlement is unreadable");
        }
        // The first answer, with the balance of now: the client follows it, and coins credited since
        // (a failed round's bonus while the settlement was being re-sent) must not be taken back.
        if (auto now = ledger::find(ctx.db, call.uid); now && first.contains("coin")) {
            first["coin"] = now->coin;
        }
        return Answer::ok(std::move(first));
    }
    auto account = ledger::find(ctx.db, call.uid);
    if (!account) {
        return Answer::error(kUnknownUid, "Unknown player");
    }
    const int64_t now = ctx.clock.now();
    const bool cleared = *status == "1";
    // A round is worth its score up to a plausible bound; a negative score credits nothing.
    const int64_t credited = std::clamp<int64_t>(*coin, 0, ctx.options.maxRoundCoins);
    int64_t level = account->level;
    int64_t diamonds = 0;
    // Only the last round of the level the player is on now counts. Clearing the last round of an
    // earlier level again still earns coins but no level, and at kMaxLevel the level stays.
    if (cleared && *gid == rules::lastRoundId(level) && level < rules::kMaxLevel) {
        // The order matters: the diamonds are those of the level just completed, while the
        // multiplier stored with the offer is computed after the increment, from the new level.
        diamonds = rules::levelUpDiamonds(level);
        ++level;
        if (ctx.db.run("UPDATE accounts SET level = ? WHERE uid = ?", {level, call.uid}) != 1 ||
            ctx.db.run(
                "INSERT INTO offers (uid, kind, base, multiplier, created) VALUES (?, 'levelup', ?, ?, ?)",
                {call.uid, diamonds, rules::multiplierForLevel(level), now}) != 1) {
            return Answer::error(kInternal, "The level could not be raised");
        }
    }
    // Passes 0 diamonds, because the level-up is only offered at this point. With the default
    // limit of 1000, a score of 1500 credits 1000 coins and a score of -20 credits none.
    if (!ledger::apply(ctx.db, call.uid, credited, 0, "round " + std::to_string(*gid), now)) {
        return Answer::error(kInternal, "The coins could not be credited");
    }
    // account was read before the credit, so the new balance is the sum: 300 coins and a credit of
    // 40 give 340. rewardDiamond is the amount on offer, not one already paid.
    nlohmann::json answer = {{"level", level},
                             {"rewardCoin", credited},
                             {"rewardDiamond", diamonds},
                             {"coin", account->coin + credited}};
    // The stored answer is what the settled branch above parses for a re-sent settlement, so both
    // must agree on its keys. Level, offer, coins and this row become final with the one commit,
    // and success is answered only after it.
    if (ctx.db.run("UPDATE rounds SET settled = 1, status = ?, answer = ? WHERE token = ?",
                   {int64_t{cleared ? 1 : 2}, answer.dump(), *token}) != 1 ||
        !tx.commit()) {
        return Answer::error(kInternal, "The round could not be settled");
    }
    return Answer::ok(std::move(answer));
}

// Watching an advertisement after losing pays once per failed round.
Answer failedReward(Context& ctx, Call& call) {
    auto token = body::string(call.body, "id", 64);
    if (!token) {
        return Answer::error(kBadBody, "\"id\" must be a round token");
    }
    Database::Transaction tx(ctx.db);
    if (!tx.active()) {
        return Answer::busy();
    }
    auto round = ctx.db.row("SELECT settled, status, failed_paid FROM rounds WHERE token = ? AND uid = ?",
                            {*token, call.uid});
    if (!round) {
        return Answer::error(kRefused, "Unknown round");
    }
    // Refuses only a round settled as cleared. One that is not settled yet passes, since the bonus
    // may be claimed while its settlement is still being re-sent.
    if (round->integer(0) != 0 && round->integer(1) == 1) {
        return Answer::error(kRefused, "The round was cleared");
    }
    if (round->integer(2) != 0) {
        return Answer::error(kLimitReached, "The bonus of this round was already collected");
    }
    // The mark that stops a second payment and the credit share one commit, so neither is
    // committed without the other.
    if (ctx.db.run("UPDATE rounds SET failed_paid = 1 WHERE token = ?", {*token}) != 1 ||
        !ledger::apply(ctx.db, call.uid, rules::kFailedRoundBonusCoins, 0, "failed round bonus",
                       ctx.clock.now()) ||
        !tx.commit()) {
        return Answer::error(kInternal, "The bonus could not be credited");
    }
    // Here "coin" is the bonus itself, whereas in the answer of /game/end it is the player's
    // balance.
    return Answer::ok({{"coin", rules::kFailedRoundBonusCoins}});
}

} // namespace

void registerRounds(Routes& routes) {
    routes["/game/start"] = {RouteKind::Player, [](Context& ctx, Call& c) { return start(ctx, c); }};
    routes["/game/end"] = {RouteKind::Player, [](Context& ctx, Call& c) { return end(ctx, c); }};
    routes["/game/failed/reward"] = {RouteKind::Player,
                                     [](Context& ctx, Call& c) { return failedReward(ctx, c); }};
}

} // namespace devserver
