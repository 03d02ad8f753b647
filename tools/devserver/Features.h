// The features of the game API; each registers its paths in the route table. Handlers run one at a
// time (the server holds its database lock), after the envelope was opened and the uid checked.
#pragma once

#include "Clock.h"
#include "Routes.h"

namespace devserver {

void registerAccounts(Routes& routes, Context& ctx);     // /login, /login/google, /login/facebook
void registerRounds(Routes& routes, Context& ctx);       // /game/start, /game/end, /game/failed/reward
void registerArmory(Routes& routes, Context& ctx);       // /weapons, /weapon/random
void registerLuckyWheel(Routes& routes, Context& ctx);   // /lucky-wheel/rewards, /lucky-wheel
void registerCheckIn(Routes& routes, Context& ctx);      // /check-in/status, /check-in
void registerRewards(Routes& routes, Context& ctx);      // /addDiamond
void registerInvitations(Routes& routes, Context& ctx);  // /code/check, /inviteLog
void registerGiftShop(Routes& routes, Context& ctx);     // /areas, /v3/reward/list, /reward/exchange, ...
void registerMessages(Routes& routes, Context& ctx);     // /message, /message/read
void registerOfferwall(Routes& routes, Context& ctx);    // /integral/<uid>, /integral/reward, admin
void registerFeedback(Routes& routes, Context& ctx);     // /feedback, /app/event
void registerConfig(Routes& routes, Context& ctx);       // /config
void registerAdminPlayers(Routes& routes, Context& ctx); // /admin/player

// Account creation also used by the tests: makes a player with the starting weapon and the welcome
// message. Call inside a transaction.
std::string createAccount(Context& ctx, const std::string& kind, const std::string& identity,
                          const std::string& udid);

} // namespace devserver
