/*
 * Supplies the coin settings and the event channel that the shared indicator code works with.
 */
#include "kit/currency/CoinIndicator.h"

#include "engine/core/EventDispatcher.h"
#include "model/Player.h"

const kp::CurrencyIndicator::Kind& CoinIndicator::coinKind() {
    // The last of the 16 sprites starts 15 × 0.01875 = 0.28125 s after the first.
    static const Kind kind{"coin.png", "coin_shine.png", "coin_pink.png", kEventName,
                           16,         0.3f * 0.0625f,   &Player::coins,  &CoinIndicator::channel};
    return kind;
}

engine::EventDispatcher& CoinIndicator::channel() {
    // Never deleted, so an indicator destroyed late in shutdown can still remove its listener.
    static auto* dispatcher = [] {
        auto* made = new engine::EventDispatcher();
        made->setEnabled(true);
        return made;
    }();
    return *dispatcher;
}

CoinIndicator* CoinIndicator::create(int32_t amount) {
    return engine::createObject<CoinIndicator>(coinKind(), amount);
}
