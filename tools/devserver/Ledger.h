// Every change of a player's coins or diamonds goes through here: the balance and a ledger line
// change together, inside the caller's transaction, and never below zero.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace devserver {

class Database;

struct Account {
    std::string uid;
    std::string kind;
    std::string udid;
    int64_t coin = 0;
    int64_t diamond = 0;
    int64_t level = 1;
    std::string inviter;
    int64_t black = 0;
};

namespace ledger {

std::optional<Account> find(Database& db, const std::string& uid);
// Adds the deltas (negative to spend). False, with nothing changed, when a balance would go below
// zero or the statement failed. Call inside a transaction.
bool apply(Database& db, const std::string& uid, int64_t coin, int64_t diamond, const std::string& reason,
           int64_t now);
// {"coin": .., "diamond": ..} of the player now.
nlohmann::json balance(Database& db, const std::string& uid);

} // namespace ledger
} // namespace devserver
