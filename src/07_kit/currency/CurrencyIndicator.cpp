/*
 * Shows one balance as an icon and a number, and plays the burst that carries a reward into the
 * icon. The number follows the Wallet's event: init registers a listener that reads the balance
 * afresh, and the destructor removes it. A reward goes through creditAndPlay, which books the
 * amount with its event held, flies the sprites, and sends the event when the last one lands. The
 * sprites belong to the running scene, and the update callbacks hold the kind instead of the
 * indicator, so they do not need the indicator to outlive the burst.
 */
#include "kit/currency/CurrencyIndicator.h"

#include "engine/base/Ref.h"
#include "engine/core/CallFunc.h"
#include "engine/core/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/FadeActions.h"
#include "engine/core/MoveActions.h"
#include "engine/core/ScaleActions.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "kit/Style.h"
#include "model/Wallet.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace kp {

namespace {

constexpr int kBurstZOrder = 10000;

engine::Sprite* burstSprite(const char* image, engine::Vec2 at) {
    engine::Sprite* sprite = engine::Sprite::createFromFile(image);
    if (sprite != nullptr) {
        sprite->setContentSize({CurrencyIndicator::kIconSize, CurrencyIndicator::kIconSize});
        sprite->setPosition(at);
    }
    return sprite;
}

// Fades in and out again in 0.1 s, ending at opacity 0 so that the sprite is invisible between
// arrivals.
engine::FiniteTimeAction* flash() {
    return engine::Sequence::create({engine::FadeTo::create(0.05f, 255), engine::FadeTo::create(0.05f, 0)});
}

} // namespace

bool CurrencyIndicator::init(const Kind& kind, int32_t amount) {
    if (!Node::init()) {
        return false;
    }
    // Only the address is kept, so the kind must outlive the indicator and its bursts. It is set
    // before the listener exists because the destructor reads it to find the channel.
    kind_ = &kind;
    icon_ = engine::Sprite::createFromFile(kind.image);
    amount_ = engine::Label::createWithTtf(std::to_string(amount), style::kRoundedFont, kFontSize);
    if (icon_ == nullptr || amount_ == nullptr) {
        return false;
    }
    icon_->setName("currencyIcon");
    icon_->setAnchorPoint({1, 0.5f});
    icon_->setContentSize({kIconSize, kIconSize});
    icon_->setPosition(0, 10);
    addChild(icon_);
    amount_->setName("currencyAmount");
    amount_->setTextColor(kDefaultTextColor);
    amount_->setAnchorPoint({1, 0.5f});
    amount_->setPosition(-25, 10);
    addChild(amount_);

    // The listener touches only the label: it goes with this indicator (see the destructor).
    engine::Label* label = amount_;
    const Currency currency = kind.currency;
    listener_ = Wallet::channel(currency).addCustomListener(
        Wallet::eventName(currency),
        [label, currency](engine::CustomEvent&) {
            label->setString(std::to_string(Wallet::balance(currency)));
        },
        1);
    // Our own reference keeps the pointer valid for the destructor, whatever the channel does with
    // its own.
    if (listener_ != nullptr) {
        listener_->retain();
    }
    return true;
}

CurrencyIndicator::~CurrencyIndicator() {
    if (listener_ != nullptr) {
        // This runs before the Node base is destroyed, so the listener is gone before the base
        // lets go of the label it writes to.
        Wallet::channel(kind_->currency).removeListener(listener_);
        listener_->release();
    }
}

void CurrencyIndicator::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    if (icon_ != nullptr) {
        icon_->setContentSize({size.height, size.height});
        icon_->setPosition(size.width, size.height * 0.5f);
    }
    // The label's right edge stays 5 left of the icon: size (0, 20) puts the icon's right edge at
    // x 0, its left at −20 and the label's right edge at −25.
    if (amount_ != nullptr) {
        amount_->setPosition(size.width - size.height - 5, size.height * 0.5f);
    }
}

void CurrencyIndicator::setIndicatorTextColor(int r, int g, int b, int a) {
    // Needs a successful init, as the label is not checked. Components outside 0 to 255 wrap in
    // the cast: 256 becomes 0.
    amount_->setTextColor(
        {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)});
}

void CurrencyIndicator::addTo(const Kind& kind, int32_t n) {
    Wallet::add(kind.currency, n);
}

void CurrencyIndicator::update(const Kind& kind) {
    Wallet::notify(kind.currency);
}

void CurrencyIndicator::add(int32_t n) {
    addTo(*kind_, n);
}

void CurrencyIndicator::playAnimation(const engine::Vec2& from) {
    const Kind* kind = kind_;
    playAnimation(from, [kind] { update(*kind); });
}

void CurrencyIndicator::addAndPlay(int32_t n, const engine::Vec2& from, std::function<void()> landed) {
    if (n == 0) {
        return;
    }
    // A deduction has no burst, and `landed` is dropped without being run.
    if (n < 0) {
        add(n);
        return;
    }
    creditAndPlay(Credit{kind_->currency, n, std::nullopt}, from, std::move(landed));
}

bool CurrencyIndicator::creditAndPlay(const Credit& credit, const engine::Vec2& from,
                                      std::function<void()> landed) {
    // Saved before the burst flies: a restart during it keeps the reward.
    if (!Wallet::credit(credit, Wallet::Event::Held)) {
        Wallet::notify(kind_->currency); // a balance that followed the answer down, or nothing
        return false;
    }
    const Kind* kind = kind_;
    playAnimation(from, [kind, landed = std::move(landed)] {
        update(*kind);
        if (landed) {
            landed();
        }
    });
    return true;
}

// The icon, shine and pink sprites are placed in world coordinates and added straight to the
// scene. With no scene or flash image the continuation runs before this returns, so callers must
// be ready for both timings.
void CurrencyIndicator::playAnimation(const engine::Vec2& from, std::function<void()> continuation) {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    // The icon's own position read in the icon's space from its anchor, in world space, less half its size.
    const engine::Size iconSize = icon_->getContentSize();
    const engine::Vec2 target = icon_->convertToWorldSpaceAR(icon_->getPosition()) -
                                engine::Vec2{iconSize.width * 0.5f, iconSize.height * 0.5f};
    // Each arrival callback copies these references, which keeps both flash sprites alive until
    // the last callback is released.
    engine::RefPtr<engine::Sprite> shine(burstSprite(kind_->shine, target));
    engine::RefPtr<engine::Sprite> pink(burstSprite(kind_->pink, target));
    if (scene == nullptr || shine == nullptr || pink == nullptr) {
        // Nowhere to fly: the numbers change at once.
        if (continuation) {
            continuation();
        }
        return;
    }
    shine->setOpacity(0);
    pink->setOpacity(0);
    scene->addChild(shine.get(), kBurstZOrder);
    scene->addChild(pink.get(), kBurstZOrder);

    // Shared by the callbacks of all sprites, so the continuation is moved once and not copied per
    // sprite; the last index alone runs it.
    auto done = std::make_shared<std::function<void()>>(std::move(continuation));
    const int n = kind_->sprites;
    bool anyFlying = false;
    for (int i = 0; i < n; ++i) {
        // Scatters the starts around `from`: x by −15 to 14 and y by −20 to 19.
        const int r1 = std::rand();
        const int r2 = std::rand();
        engine::Sprite* coin =
            burstSprite(kind_->image, from + engine::Vec2{static_cast<float>(r1 % 30 - 15),
                                                          static_cast<float>(r2 % 40 - 20)});
        if (coin == nullptr) {
            continue;
        }
        coin->setAnchorPoint({1, 1});
        coin->setScale(0);
        scene->addChild(coin, kBurstZOrder);
        anyFlying = true;
        auto arrive = [coin, i, n, shine, pink, done] {
            // With 16 sprites, index 14 flashes pink and the others shine; index 15 also removes
            // both flash sprites and runs the continuation.
            engine::RefPtr<engine::Sprite> flasher = i == n - 2 ? pink : shine;
            flasher->runAction(flash());
            coin->removeFromParent(true);
            if (i == n - 1) {
                shine->removeFromParent(true);
                pink->removeFromParent(true);
                if (*done) {
                    (*done)();
                }
            }
        };
        // Starts are staggered by index: coin 15 waits 15 × 0.01875 = 0.28 s, then needs 1.2 s,
        // landing at about 1.48 s. The final move is absolute, so neither the scatter nor the hop
        // shifts where it ends.
        coin->runAction(engine::Sequence::create(
            {engine::DelayTime::create(i * kind_->delayStep), engine::ScaleTo::create(0.3f, 1),
             engine::MoveBy::create(0.1f, {0, -11}), engine::DelayTime::create(0.5f),
             engine::MoveTo::create(0.3f, target), engine::CallFunc::create(arrive)}));
    }
    // No sprite could be made, so no arrival callback will come; clean up and finish here.
    if (!anyFlying) {
        shine->removeFromParent(true);
        pink->removeFromParent(true);
        if (*done) {
            (*done)();
        }
    }
}

} // namespace kp
