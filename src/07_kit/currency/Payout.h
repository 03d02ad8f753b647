// Paying a screen's reward: with the fly-in into the screen's currency pair while the screen is on
// stage, else at once (the screen closed while the server answered: the reward still counts). The one
// place that makes that choice; the balance itself changes in the Wallet.
#pragma once

#include "engine/base/Geometry.h"
#include "model/Wallet.h"

#include <functional>

namespace engine {
class Node;
}
class CurrencyNode;

namespace kp {

// `then` runs when the last sprite lands, or at once when there is no fly-in (no pair, the screen off
// stage, or nothing to show because the balance did not grow); a `then` that touches the screen checks
// that it is still on stage.
void payFrom(const engine::Node* screen, CurrencyNode* pair, const Credit& credit,
             const engine::Vec2& from = {0, 0}, std::function<void()> then = {});

} // namespace kp
