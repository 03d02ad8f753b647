// What CoinIndicator and DiamondIndicator share: an icon with an amount, following one balance of the
// Wallet. Each kind listens on its currency's event channel (a dispatcher apart from the scene's), so
// every living indicator of that kind shows the new balance after any change, wherever it sits and
// whether or not it is visible. Rewards arrive with a fly-in burst of the currency's sprites into the
// icon. The balances themselves change only in the Wallet; the adds here forward to it.
#pragma once

#include "engine/base/Color.h"
#include "engine/core/Node.h"
#include "model/Wallet.h"

#include <cstdint>
#include <functional>

namespace engine {
class CustomListener;
class EventDispatcher;
class Label;
class Sprite;
} // namespace engine

namespace kp {

class CurrencyIndicator : public engine::Node {
  public:
    // What tells the two kinds apart.
    struct Kind {
        const char* image; // icon and flying sprite
        const char* shine; // flash on most arrivals
        const char* pink;  // flash on the arrival of sprite N − 2
        Currency currency; // the balance shown; its channel and event are the Wallet's
        int sprites;       // N, flying sprites per burst
        float delayStep;   // D, start delay between two sprites
    };
    static constexpr engine::Color4B kDefaultTextColor{167, 249, 230, 255};
    static constexpr float kFontSize = 17;
    static constexpr float kIconSize = 22;
    // The burst: scale-up, hop, pause and flight of one sprite.
    static constexpr float kFlightTime = 0.3f + 0.1f + 0.5f + 0.3f;
    static float burstDuration(const Kind& kind) { return (kind.sprites - 1) * kind.delayStep + kFlightTime; }

    ~CurrencyIndicator() override;

    // The balance changes by n, Player is saved, every indicator of the kind shows it; nothing for 0
    // (the Wallet's add: a result the game cannot hold is refused).
    void add(int32_t n);
    // The burst from a world point, then the event (the numbers change only now).
    void playAnimation(const engine::Vec2& from);
    // The burst, then the continuation (and nothing else).
    void playAnimation(const engine::Vec2& from, std::function<void()> continuation);
    // n > 0: the balance grows and Player is saved at once, then the burst plays and, when the last
    // sprite lands, the event is dispatched and `landed` runs. n < 0: add(n) only. 0: nothing.
    void addAndPlay(int32_t n, const engine::Vec2& from, std::function<void()> landed);
    // A payment as its answer told it (the Wallet's credit, its event held), then as addAndPlay: the
    // burst and `landed` when the balance grew, else the event at once and no `landed`.
    bool creditAndPlay(const Credit& credit, const engine::Vec2& from, std::function<void()> landed);
    void setIndicatorTextColor(int r, int g, int b, int a);

    // Icon (H × H) at (W, H / 2), amount label at (W − H − 5, H / 2).
    void setContentSize(const engine::Size& size) override;

    engine::Sprite* getIcon() const { return icon_; }
    engine::Label* getAmountLabel() const { return amount_; }
    const Kind& kind() const { return *kind_; }

    // Class-level: add without an indicator, and the event alone.
    static void addTo(const Kind& kind, int32_t n);
    static void update(const Kind& kind);

  protected:
    using engine::Node::init;
    bool init(const Kind& kind, int32_t amount);

  private:
    const Kind* kind_ = nullptr;
    engine::Sprite* icon_ = nullptr; // children of this node
    engine::Label* amount_ = nullptr;
    engine::CustomListener* listener_ = nullptr; // registered on the kind's channel
};

} // namespace kp
