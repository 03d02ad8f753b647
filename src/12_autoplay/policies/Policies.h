// The screen policies, one file each.
#pragma once

#include "autoplay/ScreenPolicy.h"

#include <memory>

namespace autoplay {

std::unique_ptr<ScreenPolicy> makeSignInPolicy();         // the loading scene
std::unique_ptr<ScreenPolicy> makeHomePolicy();           // the home screen and its errands
std::unique_ptr<ScreenPolicy> makeRoundPolicy();          // a game in play
std::unique_ptr<ScreenPolicy> makeContinuePolicy();       // the continue screen after a miss
std::unique_ptr<ScreenPolicy> makeGameOverPolicy();       // the game-over screen
std::unique_ptr<ScreenPolicy> makeRewardPolicy();         // the level-up reward
std::unique_ptr<ScreenPolicy> makeBackPromptPolicy();     // the quit and back-home prompts
std::unique_ptr<ScreenPolicy> makeInvitePolicy();         // the invitation scene
std::unique_ptr<ScreenPolicy> makeInviteWindowPolicy();   // the invitation prompt
std::unique_ptr<ScreenPolicy> makeShopPolicy();           // the gift shop
std::unique_ptr<ScreenPolicy> makeCardWindowPolicy();     // a gift card's order form
std::unique_ptr<ScreenPolicy> makePagedListPolicy();      // the paged lists (records, withdrawals, friends)
std::unique_ptr<ScreenPolicy> makeCongratulationPolicy(); // the order or invitation confirmation
std::unique_ptr<ScreenPolicy> makeSettingPolicy();        // settings
std::unique_ptr<ScreenPolicy> makeFeedbackPolicy();       // the feedback form
std::unique_ptr<ScreenPolicy> makeRatePolicy();           // the rating
std::unique_ptr<ScreenPolicy> makeProfilePolicy();        // the profile
std::unique_ptr<ScreenPolicy> makeOfferwallPolicy();      // the offerwall
std::unique_ptr<ScreenPolicy> makeArmoryPolicy();         // the armory
std::unique_ptr<ScreenPolicy> makeWheelPolicy();          // the lucky wheel
std::unique_ptr<ScreenPolicy> makeCheckinPolicy();        // the daily check-in
std::unique_ptr<ScreenPolicy> makeAnyScreenPolicy();      // any other screen: look, then leave it

} // namespace autoplay
