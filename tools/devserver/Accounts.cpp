// Sign-in: a Google or Facebook access token names the account (in development the token itself is
// the identity; only its SHA-256 is stored), a guest is named by its device. Every sign-in ties the
// uid to the device it came from.
#include "Body.h"
#include "ClientConfig.h"
#include "Crypto.h"
#include "Database.h"
#include "Features.h"
#include "GameRules.h"
#include "Ledger.h"
#include "ServerKey.h"
#include "engine/base/Base64.h"

namespace devserver {

namespace {

constexpr const char* kUidAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr std::size_t kUidLength = 7;

// Draws until no account row has the uid. Nothing is reserved here, so the caller must insert the
// uid within the transaction it already holds.
std::string newUid(Database& db) {
    for (;;) {
        std::string uid;
        for (std::size_t i = 0; i < kUidLength; ++i) {
            uid.push_back(kUidAlphabet[crypto::randomBelow(32)]);
        }
        if (!db.row("SELECT 1 FROM accounts WHERE uid = ?", {uid})) {
            return uid;
        }
    }
}

// Finds or creates the account in one transaction. The commit comes last, so each error return
// leaves before it.
Answer signIn(Context& ctx, const std::string& kind, const std::string& identity, const std::string& udid) {
    Database::Transaction tx(ctx.db);
    if (!tx.active()) {
        return Answer::busy();
    }
    bool first = false;
    std::string uid;
    if (auto r = ctx.db.row("SELECT uid FROM accounts WHERE kind = ? AND identity = ?", {kind, identity})) {
        uid = r->text(0);
        // The newest sign-in wins: the account moves to this device. An update that does not touch
        // exactly one row counts as a failure.
        if (ctx.db.run("UPDATE accounts SET udid = ? WHERE uid = ?", {udid, uid}) != 1) {
            return Answer::error(kInternal, "The server could not sign you in");
        }
    } else {
        uid = createAccount(ctx, kind, identity, udid);
        first = true;
        if (uid.empty()) {
            return Answer::error(kInternal, "The server could not create the account");
        }
    }
    // Both branches answer from the stored row, read back before the commit; if it cannot be
    // found, the commit is not attempted.
    auto a = ledger::find(ctx.db, uid);
    if (!a || !tx.commit()) {
        return Answer::error(kInternal, "The server could not sign you in");
    }
    return Answer::ok({{"uid", a->uid},
                       {"pubKey", ctx.key.publicKeyBody()},
                       {"coin", a->coin},
                       {"diamond", a->diamond},
                       {"level", a->level},
                       {"inviter", a->inviter},
                       {"firstLogin", first ? 1 : 0},
                       {"black", a->black}});
}

// The hash and the kind together select the account, so the same token sent to the Google and the
// Facebook route names two accounts. A token over 8192 bytes reads as absent and gets the same
// error.
Answer tokenLogin(Context& ctx, Call& call, const std::string& kind) {
    if (!call.body.is_object()) {
        return Answer::error(kBadBody, "The sign-in request has no body");
    }
    auto token = body::string(call.body, "accesstoken", 8192);
    if (!token || token->empty()) {
        return Answer::error(kBadBody, "The sign-in request lacks \"accesstoken\"");
    }
    return signIn(ctx, kind, crypto::sha256Hex(*token), call.udid);
}

Answer guestLogin(Context& ctx, Call& call) {
    if (!call.body.is_null() && !call.body.is_object()) {
        return Answer::error(kBadBody, "The sign-in body must be an object");
    }
    if (call.body.is_object() && call.body.contains("cipher")) {
        auto text = body::string(call.body, "cipher", 1024);
        // An empty optional passes down this chain, so text that is too long, not base64 or not
        // decryptable ends in the same refusal as a wrong proof.
        auto raw = text ? engine::base64::decode(*text) : std::nullopt;
        auto proof = raw ? ctx.key.decrypt(std::string(raw->begin(), raw->end())) : std::nullopt;
        if (!proof || !crypto::constantTimeEquals(*proof, ctx.client.guestProof())) {
            return Answer::error(kRefused, "The guest sign-in was refused");
        }
    }
    // The device id is both identity and udid, so a guest who returns on the same device gets the
    // same account.
    return signIn(ctx, "guest", call.udid, call.udid);
}

} // namespace

// Opens no transaction of its own: the caller must hold one and must not commit when the result is
// empty, since some of the rows may already have been inserted.
std::string createAccount(Context& ctx, const std::string& kind, const std::string& identity,
                          const std::string& udid) {
    const int64_t now = ctx.clock.now();
    std::string uid = newUid(ctx.db);
    // The chain stops at the first insert that does not report one row. The welcome diamonds go
    // into the message row, not into the starting balance, and the text uses the same constant as
    // the amount.
    bool ok =
        ctx.db.run("INSERT INTO accounts (uid, kind, identity, udid, coin, diamond, level, created) "
                   "VALUES (?, ?, ?, ?, ?, ?, 1, ?)",
                   {uid, kind, identity, udid, rules::kStartCoins, rules::kStartDiamonds, now}) == 1 &&
        ctx.db.run("INSERT INTO weapons (uid, weapon) VALUES (?, ?)", {uid, rules::weaponId(1, 1)}) == 1 &&
        ctx.db.run("INSERT INTO messages (uid, title, content, diamond, created) VALUES (?, ?, ?, ?, ?)",
                   {uid, std::string("CONGRATULATIONS"),
                    "Welcome to Slice Spin! Here are " + std::to_string(rules::kWelcomeDiamonds) +
                        " diamonds to start with.",
                    rules::kWelcomeDiamonds, now}) == 1 &&
        ctx.db.run("INSERT INTO offerwall (uid, pending) VALUES (?, 0)", {uid}) == 1;
    return ok ? uid : std::string();
}

// The kind strings are stored with the accounts and used to look them up, so renaming one would
// cut existing players off from their rows.
void registerAccounts(Routes& routes) {
    routes["/login"] = {RouteKind::Login, [](Context& ctx, Call& c) { return guestLogin(ctx, c); }};
    routes["/login/google"] = {RouteKind::Login,
                               [](Context& ctx, Call& c) { return tokenLogin(ctx, c, "google"); }};
    routes["/login/facebook"] = {RouteKind::Login,
                                 [](Context& ctx, Call& c) { return tokenLogin(ctx, c, "facebook"); }};
}

} // namespace devserver
