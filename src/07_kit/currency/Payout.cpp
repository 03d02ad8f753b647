/*
 * Credits a reward either through the flying burst or directly, and runs `then` once on the direct
 * paths.
 */
#include "kit/currency/Payout.h"

#include "kit/currency/CurrencyNode.h"
#include "scene/NodeAvailable.h"

#include <memory>

namespace kp {

void payFrom(const engine::Node* screen, CurrencyNode* pair, const Credit& credit, const engine::Vec2& from,
             std::function<void()> then) {
    const bool onStage = screen != nullptr && NodeAvailable::getInstance()->isAvilable(screen);
    if (onStage && pair != nullptr) {
        // Shared because the burst gets a copy of `run` while this function may still need it when
        // the credit returns false.
        auto shared = std::make_shared<std::function<void()>>(std::move(then));
        const auto run = [shared] {
            if (*shared) {
                (*shared)();
            }
        };
        if (!pair->credit(credit, from, run)) {
            run(); // nothing flies
        }
        return;
    }
    Wallet::credit(credit);
    if (then) {
        then();
    }
}

} // namespace kp
