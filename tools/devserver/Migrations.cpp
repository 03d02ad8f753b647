/*
 * Supplies the SQL that builds the server's database as a list of scripts. The accounts table is
 * the centre: ten tables point at its uid with a foreign key, while feedback and events store a
 * uid without one and so accept a uid that has no account. Some rules are kept by the tables
 * themselves: an account's coin and diamond and the offerwall's pending cannot drop below zero,
 * and the primary keys allow one check-in per player and day, one inviter per invitee and one row
 * per player and weapon.
 */
#include "Migrations.h"

namespace devserver {

// The reference is to one list that lives until the program ends, so callers may keep it. Its size
// is the newest schema version, 1 with the single step below.
const std::vector<std::string>& migrations() {
    // Built on the first call; concurrent first calls wait for it. The one element holds many
    // statements, so the runner has to execute the whole string, not just its first statement. The
    // script has no BEGIN or COMMIT of its own, and plain CREATE TABLE fails on a table that
    // exists, so a step cannot run twice on the same database. SQLite checks the REFERENCES
    // clauses only on a connection that has foreign keys switched on.
    static const std::vector<std::string> steps = {
        // 1: the whole game state.
        R"sql(
CREATE TABLE accounts (
    uid      TEXT PRIMARY KEY,
    kind     TEXT NOT NULL,              -- google, facebook, guest
    identity TEXT NOT NULL,              -- SHA-256 of the sign-in token, or the guest's udid
    udid     TEXT NOT NULL,              -- the device of the latest sign-in
    coin     INTEGER NOT NULL DEFAULT 0 CHECK (coin >= 0),
    diamond  INTEGER NOT NULL DEFAULT 0 CHECK (diamond >= 0),
    level    INTEGER NOT NULL DEFAULT 1,
    inviter  TEXT NOT NULL DEFAULT '',
    black    INTEGER NOT NULL DEFAULT 0,
    created  INTEGER NOT NULL,
    UNIQUE (kind, identity)
);
CREATE TABLE ledger (
    id      INTEGER PRIMARY KEY,
    uid     TEXT NOT NULL REFERENCES accounts(uid),
    coin    INTEGER NOT NULL,
    diamond INTEGER NOT NULL,
    reason  TEXT NOT NULL,
    created INTEGER NOT NULL
);
CREATE INDEX ledger_uid ON ledger(uid);
CREATE TABLE weapons (
    uid    TEXT NOT NULL REFERENCES accounts(uid),
    weapon TEXT NOT NULL,
    PRIMARY KEY (uid, weapon)
);
CREATE TABLE rounds (
    token       TEXT PRIMARY KEY,
    uid         TEXT NOT NULL REFERENCES accounts(uid),
    gid         INTEGER NOT NULL,
    created     INTEGER NOT NULL,
    settled     INTEGER NOT NULL DEFAULT 0,
    status      INTEGER NOT NULL DEFAULT 0,  -- 1 cleared, 2 not cleared
    answer      TEXT,                        -- the first settlement answer, sent again to re-sends
    failed_paid INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE offers (
    id         INTEGER PRIMARY KEY,
    uid        TEXT NOT NULL REFERENCES accounts(uid),
    kind       TEXT NOT NULL,               -- levelup, checkin
    base       INTEGER NOT NULL,
    multiplier INTEGER NOT NULL,
    created    INTEGER NOT NULL,
    used       INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX offers_uid ON offers(uid, kind, used);
CREATE TABLE spins (
    id      INTEGER PRIMARY KEY,
    uid     TEXT NOT NULL REFERENCES accounts(uid),
    day     TEXT NOT NULL,
    type    INTEGER NOT NULL,
    value   INTEGER NOT NULL,
    created INTEGER NOT NULL
);
CREATE INDEX spins_day ON spins(uid, day);
CREATE TABLE checkins (
    uid     TEXT NOT NULL REFERENCES accounts(uid),
    day     TEXT NOT NULL,
    streak  INTEGER NOT NULL,
    bonus   INTEGER NOT NULL,
    created INTEGER NOT NULL,
    PRIMARY KEY (uid, day)
);
CREATE TABLE invites (
    invitee TEXT PRIMARY KEY REFERENCES accounts(uid),
    inviter TEXT NOT NULL REFERENCES accounts(uid),
    diamond INTEGER NOT NULL,
    created INTEGER NOT NULL
);
CREATE INDEX invites_inviter ON invites(inviter, created);
CREATE TABLE orders (
    rid      TEXT PRIMARY KEY,
    uid      TEXT NOT NULL REFERENCES accounts(uid),
    card     TEXT NOT NULL,
    name     TEXT NOT NULL,
    currency TEXT NOT NULL,
    price    TEXT NOT NULL,
    diamond  INTEGER NOT NULL,
    email    TEXT NOT NULL,
    phone    TEXT NOT NULL,
    status   INTEGER NOT NULL DEFAULT 0,
    created  INTEGER NOT NULL
);
CREATE INDEX orders_uid ON orders(uid, created);
CREATE INDEX orders_created ON orders(created);
CREATE TABLE messages (
    id      INTEGER PRIMARY KEY,
    uid     TEXT NOT NULL REFERENCES accounts(uid),
    title   TEXT NOT NULL,
    content TEXT NOT NULL,
    image   TEXT NOT NULL DEFAULT '',
    url     TEXT NOT NULL DEFAULT '',
    type    INTEGER NOT NULL DEFAULT 0,
    diamond INTEGER NOT NULL DEFAULT 0,
    read    INTEGER NOT NULL DEFAULT 0,
    created INTEGER NOT NULL
);
CREATE INDEX messages_uid ON messages(uid, read);
CREATE TABLE offerwall (
    uid     TEXT PRIMARY KEY REFERENCES accounts(uid),
    pending INTEGER NOT NULL DEFAULT 0 CHECK (pending >= 0)
);
CREATE TABLE feedback (
    id      INTEGER PRIMARY KEY,
    uid     TEXT NOT NULL,
    text    TEXT NOT NULL,
    created INTEGER NOT NULL
);
CREATE TABLE events (
    id      INTEGER PRIMARY KEY,
    uid     TEXT NOT NULL,
    code    TEXT NOT NULL,
    content TEXT NOT NULL,
    created INTEGER NOT NULL
);
)sql",
    };
    return steps;
}

} // namespace devserver
