#include "kit/currency/DiamondIndicator.h"

#include "engine/core/EventDispatcher.h"
#include "model/Wallet.h"

const kp::CurrencyIndicator::Kind& DiamondIndicator::diamondKind() {
    static const Kind kind{"diamond.png", "diamond_shine.png", "diamond_pink.png", Currency::Diamonds, 8,
                           0.3f * 0.125f};
    return kind;
}

engine::EventDispatcher& DiamondIndicator::channel() {
    return Wallet::channel(Currency::Diamonds);
}

DiamondIndicator* DiamondIndicator::create(int32_t amount) {
    return engine::createObject<DiamondIndicator>(diamondKind(), amount);
}
