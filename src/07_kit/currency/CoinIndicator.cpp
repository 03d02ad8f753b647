/*
 * Supplies the images, currency and burst numbers that make the shared indicator show coins.
 */
#include "kit/currency/CoinIndicator.h"

#include "engine/core/EventDispatcher.h"
#include "model/Wallet.h"

const kp::CurrencyIndicator::Kind& CoinIndicator::coinKind() {
    // Static because indicators and flying bursts keep a pointer to it.
    static const Kind kind{"coin.png", "coin_shine.png", "coin_pink.png", Currency::Coins,
                           16,         0.3f * 0.0625f};
    return kind;
}

engine::EventDispatcher& CoinIndicator::channel() {
    return Wallet::channel(Currency::Coins);
}

CoinIndicator* CoinIndicator::create(int32_t amount) {
    return engine::createObject<CoinIndicator>(coinKind(), amount);
}
