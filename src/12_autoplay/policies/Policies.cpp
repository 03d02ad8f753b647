/*
 * Builds the full set of screen policies as a list owned by the caller, with the more particular
 * ones ahead of the general ones.
 */
#include "autoplay/policies/Policies.h"

namespace autoplay {

std::vector<std::unique_ptr<ScreenPolicy>> makePolicies() {
    std::vector<std::unique_ptr<ScreenPolicy>> policies;
    policies.push_back(makeContinuePolicy());
    policies.push_back(makeGameOverPolicy());
    policies.push_back(makeRewardPolicy());
    policies.push_back(makeBackPromptPolicy());
    policies.push_back(makeInviteWindowPolicy());
    policies.push_back(makeCardWindowPolicy());
    policies.push_back(makeCongratulationPolicy());
    policies.push_back(makeSettingPolicy());
    policies.push_back(makeFeedbackPolicy());
    policies.push_back(makeRatePolicy());
    policies.push_back(makeProfilePolicy());
    policies.push_back(makeOfferwallPolicy());
    // Accepts any modal that holds a paged list, whatever its type, so it stands after the
    // policies that look for one window type.
    policies.push_back(makePagedListPolicy());
    policies.push_back(makeWheelPolicy());
    policies.push_back(makeCheckinPolicy());
    policies.push_back(makeSignInPolicy());
    policies.push_back(makeArmoryPolicy());
    policies.push_back(makeInvitePolicy());
    policies.push_back(makeShopPolicy());
    // Home and round both look for the game scene and differ by whether the game has started, so
    // their relative order is free.
    policies.push_back(makeHomePolicy());
    policies.push_back(makeRoundPolicy());
    policies.push_back(makeAnyScreenPolicy()); // last: it takes every screen
    return policies;
}

} // namespace autoplay
