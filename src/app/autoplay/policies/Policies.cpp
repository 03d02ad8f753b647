/*
 * Builds a fresh set of policies, owned by the caller, in an order that matters: the last one
 * accepts every screen, so a new policy belongs somewhere above it.
 */
#include "app/autoplay/policies/Policies.h"

namespace autoplay {

std::vector<std::unique_ptr<ScreenPolicy>> makePolicies() {
    std::vector<std::unique_ptr<ScreenPolicy>> policies;
    policies.push_back(makeContinuePolicy());
    policies.push_back(makeGameOverPolicy());
    policies.push_back(makeRewardPolicy());
    policies.push_back(makeBackPromptPolicy());
    policies.push_back(makeSignInPolicy());
    policies.push_back(makeHomePolicy());
    policies.push_back(makeRoundPolicy());
    policies.push_back(makeAnyScreenPolicy()); // last: it takes every screen
    return policies;
}

} // namespace autoplay
