/*
 * Fills in the diamond side of the shared indicator: its images, burst, balance and event channel.
 */
#include "kit/currency/DiamondIndicator.h"

#include "engine/core/EventDispatcher.h"
#include "model/Player.h"

const kp::CurrencyIndicator::Kind& DiamondIndicator::diamondKind() {
    // Static, because indicators keep its address. The last of the 8 sprites starts 7 × 0.0375 =
    // 0.2625 s after the first.
    static const Kind kind{"diamond.png", "diamond_shine.png", "diamond_pink.png",        kEventName, 8,
                           0.3f * 0.125f, &Player::diamonds,   &DiamondIndicator::channel};
    return kind;
}

engine::EventDispatcher& DiamondIndicator::channel() {
    static auto* dispatcher = [] {
        auto* made = new engine::EventDispatcher();
        made->setEnabled(true);
        return made;
    }();
    return *dispatcher;
}

DiamondIndicator* DiamondIndicator::create(int32_t amount) {
    return engine::createObject<DiamondIndicator>(diamondKind(), amount);
}
