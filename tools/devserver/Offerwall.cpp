// Offerwall credit: an outside offerwall would report diamonds earned; here a developer or a test
// grants them with the admin call "/admin/offerwall" {"uid", "diamond"} (loopback only). The game
// asks GET "/integral/<uid>" whether credit waits and collects it with "/integral/reward".
#include "Body.h"
#include "Database.h"
#include "Features.h"
#include "Ledger.h"

namespace devserver {

namespace {

int64_t pending(Context& ctx, const std::string& uid) {
    auto r = ctx.db.row("SELECT pending FROM offerwall WHERE uid = ?", {uid});
    return r ? r->integer(0) : 0;
}

Answer info(Context& ctx, Call& call) {
    // The uid is the rest of the path; an unknown uid simply has nothing waiting.
    const std::string uid = call.path.substr(std::string("/integral/").size());
    return Answer::ok({{"diamond", pending(ctx, uid)}});
}

Answer collect(Context& ctx, Call& call) {
    Database::Transaction tx(ctx.db);
    if (!tx.active()) {
        return Answer::busy();
    }
    const int64_t n = pending(ctx, call.uid);
    if (n > 0 && (ctx.db.run("UPDATE offerwall SET pending = 0 WHERE uid = ?", {call.uid}) != 1 ||
                  !ledger::apply(ctx.db, call.uid, 0, n, "offerwall", ctx.clock.now()))) {
        return Answer::error(kInternal, "The credit could not be collected");
    }
    if (!tx.commit()) {
        return Answer::error(kInternal, "The credit could not be collected");
    }
    return Answer::ok({{"diamond", n}});
}

Answer grant(Context& ctx, Call& call) {
    auto uid = body::string(call.body, "uid", 64);
    auto diamond = body::integer(call.body, "diamond", 1, 1000000);
    if (!uid || !diamond) {
        return Answer::error(kBadBody, "The call needs \"uid\" and \"diamond\" from 1 to 1000000");
    }
    // One transaction, so that the answer's "pending" is the sum this grant made.
    Database::Transaction tx(ctx.db);
    if (!tx.active()) {
        return Answer::busy();
    }
    if (!ledger::find(ctx.db, *uid)) {
        return Answer::error(kUnknownUid, "Unknown player");
    }
    if (ctx.db.run("INSERT INTO offerwall (uid, pending) VALUES (?1, ?2) "
                   "ON CONFLICT(uid) DO UPDATE SET pending = pending + ?2",
                   {*uid, *diamond}) != 1) {
        return Answer::error(kInternal, "The credit could not be granted");
    }
    const int64_t now = pending(ctx, *uid);
    if (!tx.commit()) {
        return Answer::error(kInternal, "The credit could not be granted");
    }
    return Answer::ok({{"uid", *uid}, {"pending", now}});
}

} // namespace

void registerOfferwall(Routes& routes) {
    routes["/integral/"] = {RouteKind::PublicGet, [](Context& ctx, Call& c) { return info(ctx, c); },
                            Access::ReadOnly};
    routes["/integral/reward"] = {RouteKind::Player, [](Context& ctx, Call& c) { return collect(ctx, c); }};
    routes["/admin/offerwall"] = {RouteKind::Admin, [](Context& ctx, Call& c) { return grant(ctx, c); }};
}

} // namespace devserver
