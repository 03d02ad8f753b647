// The screen policies, one file each.
#pragma once

#include "app/autoplay/ScreenPolicy.h"

#include <memory>

namespace autoplay {

std::unique_ptr<ScreenPolicy> makeSignInPolicy();     // the loading scene
std::unique_ptr<ScreenPolicy> makeHomePolicy();       // the home screen and its errands
std::unique_ptr<ScreenPolicy> makeRoundPolicy();      // a game in play
std::unique_ptr<ScreenPolicy> makeContinuePolicy();   // the continue screen after a miss
std::unique_ptr<ScreenPolicy> makeGameOverPolicy();   // the game-over screen
std::unique_ptr<ScreenPolicy> makeRewardPolicy();     // the level-up reward
std::unique_ptr<ScreenPolicy> makeBackPromptPolicy(); // the quit and back-home prompts
std::unique_ptr<ScreenPolicy> makeAnyScreenPolicy();  // any other screen: look, then leave it

} // namespace autoplay
