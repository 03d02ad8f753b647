/*
 * Reads player accounts and changes their balances. A change updates the account row first and
 * then adds the ledger line; if that second step fails, the update has already been made, so the
 * caller must not commit. Balances are read on the caller's connection and include its changes not
 * yet committed.
 */
#include "Ledger.h"

#include "Database.h"

namespace devserver::ledger {

std::optional<Account> find(Database& db, const std::string& uid) {
    auto r = db.row(
        "SELECT uid, kind, udid, coin, diamond, level, inviter, black FROM accounts WHERE uid = ?", {uid});
    if (!r) {
        return std::nullopt;
    }
    Account a;
    a.uid = r->text(0);
    a.kind = r->text(1);
    a.udid = r->text(2);
    a.coin = r->integer(3);
    a.diamond = r->integer(4);
    a.level = r->integer(5);
    a.inviter = r->text(6);
    a.black = r->integer(7);
    return a;
}

bool apply(Database& db, const std::string& uid, int64_t coin, int64_t diamond, const std::string& reason,
           int64_t now) {
    // A change of nothing succeeds without a ledger line, even for an unknown uid.
    if (coin == 0 && diamond == 0) {
        return true;
    }
    // The condition is part of the update: with 100 diamonds, a change of -150 matches no row and
    // nothing is spent.
    int changed = db.run("UPDATE accounts SET coin = coin + ?1, diamond = diamond + ?2 "
                         "WHERE uid = ?3 AND coin + ?1 >= 0 AND diamond + ?2 >= 0",
                         {coin, diamond, uid});
    if (changed != 1) {
        return false;
    }
    return db.run("INSERT INTO ledger (uid, coin, diamond, reason, created) VALUES (?, ?, ?, ?, ?)",
                  {uid, coin, diamond, reason, now}) == 1;
}

nlohmann::json balance(Database& db, const std::string& uid) {
    auto a = find(db, uid);
    if (!a) {
        return {{"coin", 0}, {"diamond", 0}};
    }
    return {{"coin", a->coin}, {"diamond", a->diamond}};
}

} // namespace devserver::ledger
