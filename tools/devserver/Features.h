// The features of the game API; each registers its paths in the route table. Handlers run in
// parallel, each on a database connection of its own, after the envelope was opened and the uid
// checked; whatever reads and then writes does so inside one Database::Transaction.
#pragma once

#include "Clock.h"
#include "Routes.h"

namespace devserver {

void registerAccounts(Routes& routes);    // /login, /login/google, /login/facebook
void registerRounds(Routes& routes);      // /game/start, /game/end, /game/failed/reward
void registerArmory(Routes& routes);      // /weapons, /weapon/random
void registerLuckyWheel(Routes& routes);  // /lucky-wheel/rewards, /lucky-wheel
void registerCheckIn(Routes& routes);     // /check-in/status, /check-in
void registerRewards(Routes& routes);     // /addDiamond
void registerInvitations(Routes& routes); // /code/check, /inviteLog
void registerGiftShop(Routes& routes);    // /areas, /v3/reward/list, /reward/exchange, ...
void registerMessages(Routes& routes);    // /message, /message/read
void registerOfferwall(Routes& routes);   // /integral/<uid>, /integral/reward, admin
void registerFeedback(Routes& routes);    // /feedback, /app/event
void registerConfig(Routes& routes);      // /config

// Account creation also used by the tests: makes a player with the starting weapon and the welcome
// message. Call inside a transaction.
std::string createAccount(Context& ctx, const std::string& kind, const std::string& identity,
                          const std::string& udid);

} // namespace devserver
