// The admin call "/admin/player" {} (loopback only): makes a new player, as a first guest sign-in on a
// device of its own would, and answers its uid, so that a test or the autoplay has a friend's
// invitation code to enter.
#include "Answer.h"
#include "Crypto.h"
#include "Database.h"
#include "Features.h"

namespace devserver {

namespace {

Answer makePlayer(Context& ctx) {
    Database::Transaction tx(ctx.db);
    if (!tx.active()) {
        return Answer::busy();
    }
    const std::string udid = "admin-" + crypto::randomHex(16);
    const std::string uid = createAccount(ctx, "guest", udid, udid);
    if (uid.empty() || !tx.commit()) {
        return Answer::error(kInternal, "The player could not be made");
    }
    return Answer::ok({{"uid", uid}});
}

} // namespace

void registerAdminPlayers(Routes& routes) {
    routes["/admin/player"] = {RouteKind::Admin, [](Context& ctx, Call&) { return makePlayer(ctx); }};
}

} // namespace devserver
