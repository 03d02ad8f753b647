// The armory: 32 weapons in two tiers; "1-1" is owned from the start. A draw unlocks a random
// weapon the player does not own yet, from tier 1 for coins or an advertisement, from tier 2 for
// diamonds; the price is taken only when there is something left to draw.
#include "Body.h"
#include "Crypto.h"
#include "Database.h"
#include "Features.h"
#include "GameRules.h"
#include "Ledger.h"

#include <set>

namespace devserver {

namespace {

// The set absorbs the duplicate when the starting weapon also has a row, as it does for players
// made by createAccount.
std::set<std::string> owned(Database& db, const std::string& uid) {
    std::set<std::string> out;
    for (const auto& r : db.rows("SELECT weapon FROM weapons WHERE uid = ?", {uid})) {
        out.insert(r.text(0));
    }
    out.insert(rules::weaponId(1, 1));
    return out;
}

// Walks the whole catalogue, tier 1 first, and marks what the player owns, so locked weapons are
// listed too.
Answer list(Context& ctx, Call& call) {
    auto have = owned(ctx.db, call.uid);
    nlohmann::json weapons = nlohmann::json::array();
    for (int tier = 1; tier <= 2; ++tier) {
        for (int n = 1; n <= rules::kWeaponsPerTier; ++n) {
            std::string id = rules::weaponId(tier, n);
            // The price carries no currency: it is in coins for type 1 and in diamonds for type 2.
            weapons.push_back(
                {{"id", id},
                 {"type", tier},
                 {"pType", tier},
                 {"price", tier == 1 ? rules::kTierOnePriceCoins : rules::kTierTwoPriceDiamonds},
                 {"unlock", have.count(id) ? 1 : 0}});
        }
    }
    return Answer::ok({{"weapons", weapons}});
}

// Ownership, payment and unlock share one transaction, so the choice rests on the same state that
// the insert changes.
Answer draw(Context& ctx, Call& call) {
    auto tier = body::integer(call.body, "type", 1, 2);
    auto isAd = body::integer(call.body, "isAd", 0, 1);
    if (!tier || !isAd) {
        return Answer::error(kBadBody, "The draw needs \"type\" 1 or 2 and \"isAd\" 0 or 1");
    }
    // Past this check, an advertisement draw can only be for tier 1.
    if (*tier == 2 && *isAd == 1) {
        return Answer::error(kRefused, "Weapons of the second page are drawn for diamonds only");
    }
    Database::Transaction tx(ctx.db);
    if (!tx.active()) {
        return Answer::busy();
    }
    auto have = owned(ctx.db, call.uid);
    // Holds the weapons of this tier still to be won. A new player drawing from tier 1 has
    // kWeaponsPerTier - 1 candidates, because "1-1" is already owned.
    std::vector<std::string> left;
    for (int n = 1; n <= rules::kWeaponsPerTier; ++n) {
        std::string id = rules::weaponId(static_cast<int>(*tier), n);
        if (!have.count(id)) {
            left.push_back(id);
        }
    }
    // Returning here keeps the player from being charged for nothing, and keeps randomBelow from
    // being called with 0.
    if (left.empty()) {
        return Answer::error(kLimitReached, "You already own every weapon of this page");
    }
    // These are changes to the balance, not prices: a paid draw makes one of them negative, and an
    // advertisement leaves both at 0.
    int64_t coin = 0;
    int64_t diamond = 0;
    if (*isAd == 0) {
        (*tier == 1 ? coin : diamond) =
            -(*tier == 1 ? rules::kTierOnePriceCoins : rules::kTierTwoPriceDiamonds);
    }
    const std::string& pick = left[crypto::randomBelow(static_cast<uint32_t>(left.size()))];
    // Advertisement draws pass through the ledger too, with zero amounts. A false result is
    // reported as a lack of the tier's own currency.
    if (!ledger::apply(ctx.db, call.uid, coin, diamond, "weapon " + pick, ctx.clock.now())) {
        return Answer::error(kNotEnough, *tier == 1 ? "Not Enough Coins" : "Not Enough Diamonds");
    }
    if (ctx.db.run("INSERT INTO weapons (uid, weapon) VALUES (?, ?)", {call.uid, pick}) != 1) {
        return Answer::error(kInternal, "The weapon could not be unlocked");
    }
    // The balance is read after the charge but before the commit, and it reaches the player only
    // if the commit succeeds.
    nlohmann::json answer = {{"id", pick}, {"balance", ledger::balance(ctx.db, call.uid)}};
    if (!tx.commit()) {
        return Answer::error(kInternal, "The weapon could not be unlocked");
    }
    return Answer::ok(std::move(answer));
}

} // namespace

// Only the listing is marked ReadOnly; the draw writes to the ledger and the weapons table.
void registerArmory(Routes& routes) {
    routes["/weapons"] = {RouteKind::Player, [](Context& ctx, Call& c) { return list(ctx, c); },
                          Access::ReadOnly};
    routes["/weapon/random"] = {RouteKind::Player, [](Context& ctx, Call& c) { return draw(ctx, c); }};
}

} // namespace devserver
