/*
 * Assembles the armory screen and runs its two jobs, choosing a weapon and drawing a new one. A
 * touch on a tile's frame goes through frameTouched to changeCurrentWeapon, which writes the
 * choice to Store and moves the mark and the preview. A draw goes from its button through a price
 * check or a video to requestDraw, and the server's answer ends in getWeapon or a failure notice.
 * selected_ remembers which tile holds the lasting mark, and a ticket from draws_ travels through
 * the callbacks so that draws do not overlap.
 */
#include "game/armory/WeaponScene.h"

#include "analytics/FruitReport.h"
#include "bridge/Bridge.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/graphics/GradientLayer.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/PageView.h"
#include "game/sprites/WeaponSprite.h"
#include "kit/Alert.h"
#include "kit/BackHomeButton.h"
#include "kit/Button.h"
#include "kit/DarkBackdrop.h"
#include "kit/FailedOperation.h"
#include "kit/InterstitialCounter.h"
#include "kit/Style.h"
#include "kit/currency/CurrencyNode.h"
#include "kit/currency/CurrencyPair.h"
#include "modal/Container.h"
#include "model/Player.h"
#include "model/Store.h"
#include "net/Server.h"
#include "scene/Navigator.h"
#include "scene/NodeAvailable.h"

#include <cmath>
#include <string>

namespace {

constexpr engine::Size kDrawButtonSize{137, 42};
constexpr float kDrawButtonInset = 37;
constexpr float kDrawButtonBelowGrid = 50;

// A draw button of the pages: its image at 137 × 42, and the price (when it has one) at (22, 12).
kp::Button* makeDrawButton(const char* image, const engine::Vec2& anchor, const char* name, int32_t price,
                           bool showsPrice) {
    kp::Button* button = kp::Button::create(image);
    if (button == nullptr) {
        return nullptr;
    }
    button->setUnifiedSizeEnabled(true);
    button->setAnchorPoint(anchor);
    button->setContentSize(kDrawButtonSize);
    button->setName(name);
    // The ad button passes false here, so its placeholder price of 0 is not drawn.
    if (showsPrice) {
        engine::Label* label =
            engine::Label::createWithTtf(std::to_string(price), kp::style::kRoundedFont, 10);
        if (label == nullptr) {
            return nullptr;
        }
        label->setName(std::string(name) + "Price");
        label->setPosition(22, 12);
        button->addChild(label);
    }
    return button;
}

} // namespace

WeaponScene* WeaponScene::create() {
    return engine::createObject<WeaponScene>();
}

bool WeaponScene::init() {
    if (!ContainerScene::init()) {
        return false;
    }
    auto& director = engine::Director::getInstance();
    visible_ = director.getVisibleSize();
    origin_ = director.getVisibleOrigin();
    // The grid has to be known before the build steps, which place the light, the page indicator,
    // the tiles and the buttons by it.
    grid_ = armory::gridFor(visible_);
    // The order matters twice: the draw buttons and tiles need the pages to exist, and the
    // preview, currency and back button are added last so that they lie over the page view. The
    // chain stops at the first step that fails.
    return buildBackdrop() && buildPages() && buildDrawButtons() && buildPreviewAndHeader();
}

bool WeaponScene::buildBackdrop() {
    engine::Node* backdrop = kp::DarkBackdrop::create(visible_);
    if (backdrop == nullptr) {
        return false;
    }
    backdrop->setPosition(origin_);
    addChild(backdrop);
    engine::Sprite* light = engine::Sprite::createFromFile("weapon_light.png");
    if (light == nullptr) {
        return false;
    }
    light->setName("weaponLight");
    light->setContentSize({visible_.width, visible_.height * 0.837333333f});
    // lightY already includes origin_.y, so the origin is added by hand for x alone.
    light->setPosition(visible_.width / 2 + origin_.x, armory::lightY(grid_, visible_, origin_));
    addChild(light);
    return true;
}

bool WeaponScene::buildPages() {
    pageView_ = engine::PageView::create();
    if (pageView_ == nullptr) {
        return false;
    }
    pageView_->setName("weaponPages");
    pageView_->setAnchorPoint({0.5f, 0.5f});
    pageView_->setDirection(engine::ScrollView::Direction::Horizontal);
    pageView_->setScrollBarEnabled(false);
    pageView_->setBounceEnabled(true);
    pageView_->setContentSize(visible_);
    // Two screens wide, one for each entry of pages_.
    pageView_->setInnerContainerSize({visible_.width * 2, visible_.height});
    // With its anchor in the middle, this puts the view's lower-left corner at the visible origin.
    // Positions inside the pages therefore leave origin_ out, unlike those of the scene's direct
    // children.
    pageView_->setPosition(visible_.width / 2 + origin_.x, visible_.height / 2 + origin_.y);
    pageView_->setIndicatorEnabled(true);
    // Placed between the grid and the draw buttons: 35 units below the tiles, 15 above the
    // buttons' top edges at grid_.t - 50.
    pageView_->setIndicatorPosition({visible_.width / 2, grid_.t - 35});
    pageView_->setIndicatorIndexNodesScale(0.5f);
    pageView_->setIndicatorIndexNodesColor({65, 148, 128});
    pageView_->setIndicatorSelectedIndexColor({255, 255, 255});
    pageView_->setIndicatorSpaceBetweenIndexNodes(5);
    addChild(pageView_);

    // Both pages are made before any tile, because the loop below looks up each tile's parent in
    // pages_.
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        engine::Widget* page = engine::Widget::create();
        if (page == nullptr) {
            return false;
        }
        page->setName("weaponPage" + std::to_string(p));
        pageView_->addPage(page);
        pages_[p] = page;
    }

    const std::vector<Weapon>& weapons = Store::getStore()->weapons;
    for (int n = 0; n < armory::kWeaponCount; ++n) {
        WeaponTile& tile = tiles_[static_cast<std::size_t>(n)];
        const armory::Place place = armory::placeOf(n);
        if (!tile.build(n, armory::isUnlocked(n, weapons), pages_[static_cast<std::size_t>(place.page)],
                        grid_)) {
            return false;
        }
        // The listener captures the weapon number and frameTouched finds the tile by it. The event
        // type travels as an int and is cast back there. Frames of locked weapons are disabled by
        // build, so choosing starts from unlocked ones.
        tile.getFrame()->addTouchEventListener(
            [this, n](engine::Widget*, engine::Widget::TouchEventType type) {
                frameTouched(n, static_cast<int>(type));
            });
        if (armory::hasEntrance(place.page)) {
            // Has to follow build, which creates the nodes and records the picture scale that the
            // entrance returns to.
            tile.playEntrance(armory::entranceDelay(place.row, place.column));
        }
    }
    return true;
}

bool WeaponScene::buildDrawButtons() {
    const std::vector<Weapon>& weapons = Store::getStore()->weapons;
    // The buttons are anchored at their top edge, so y is where they begin; at 42 units tall they
    // reach down to grid_.t - 92.
    const float y = grid_.t - kDrawButtonBelowGrid;
    kp::Button* coin = makeDrawButton("weapon_coin.png", {0, 1}, kCoinDrawName,
                                      armory::priceOf(weapons, armory::kCoinPriceRecord), true);
    kp::Button* ad = makeDrawButton("weapon_ad.png", {1, 1}, kAdDrawName, 0, false);
    kp::Button* diamond = makeDrawButton("weapon_diamond.png", {0.5f, 1}, kDiamondDrawName,
                                         armory::priceOf(weapons, armory::kDiamondPriceRecord), true);
    if (coin == nullptr || ad == nullptr || diamond == nullptr) {
        return false;
    }
    // The horizontal anchors differ to suit the places: the coin button's left edge is 37 units
    // from the left, the ad button's right edge 37 from the right, and the diamond button is
    // centred.
    coin->setPosition(kDrawButtonInset, y);
    ad->setPosition(visible_.width - kDrawButtonInset, y);
    diamond->setPosition(visible_.width / 2, y);
    coin->addClickEventListener([this](engine::Widget*) { coinRandomButtonDidTap(); });
    ad->addClickEventListener([this](engine::Widget*) { adButtonDidTap(); });
    diamond->addClickEventListener([this](engine::Widget*) { diamondRandomButtonDidTap(); });
    pages_[0]->addChild(coin);
    pages_[0]->addChild(ad);
    pages_[1]->addChild(diamond);
    return true;
}

bool WeaponScene::buildPreviewAndHeader() {
    Store* store = Store::getStore();
    if (store->currentWeaponIndex < 0 || store->currentWeaponIndex >= armory::kWeaponCount) {
        // Corrects the value in memory; this method does not call synchronize, so nothing is saved
        // at this point.
        store->currentWeaponIndex = 0; // a stored index outside the armory falls back to the first blade
    }
    const int current = store->currentWeaponIndex;
    preview_ = WeaponSprite::create(current);
    if (preview_ == nullptr) {
        return false;
    }
    preview_->setName("weaponPreview");
    preview_->setPosition(visible_.width / 2 + origin_.x, armory::lightY(grid_, visible_, origin_));
    addChild(preview_);
    // The mark is set directly instead of through changeCurrentWeapon, so that opening the armory
    // plays no sound and saves nothing.
    selected_ = current;
    tiles_[static_cast<std::size_t>(current)].setSelected(true);

    CurrencyNode* currency = kp::CurrencyPair::create();
    kp::Button* back = kp::BackHomeButton::create();
    if (currency == nullptr || back == nullptr) {
        return false;
    }
    kp::CurrencyPair::place(currency, origin_ + engine::Vec2{visible_.width, visible_.height});
    kp::BackHomeButton::place(back, {origin_.x, origin_.y + visible_.height});
    back->addClickEventListener([this](engine::Widget*) { backButtonDidTap(); });
    addChild(currency);
    addChild(back);
    return true;
}

void WeaponScene::frameTouched(int weapon, int type) {
    WeaponTile& tile = tiles_[static_cast<std::size_t>(weapon)];
    switch (static_cast<engine::Widget::TouchEventType>(type)) {
    case engine::Widget::TouchEventType::Began:
        // The touched tile is marked at once while selected_ stays as it was, so two frames can
        // show until the touch ends or is cancelled.
        tile.setSelected(true);
        break;
    case engine::Widget::TouchEventType::Canceled:
        // A touch that turned into a swipe leaves the weapon in play marked.
        if (weapon != selected_) {
            tile.setSelected(false);
        }
        break;
    case engine::Widget::TouchEventType::Ended:
        changeCurrentWeapon(weapon);
        break;
    case engine::Widget::TouchEventType::Moved:
        break;
    }
}

// The range check guards the index into tiles_. Whether n is unlocked is not looked at here; for
// touches that is settled by the frame being enabled.
void WeaponScene::changeCurrentWeapon(int n) {
    if (n < 0 || n >= armory::kWeaponCount) {
        return;
    }
    engine::AudioEngine::shared().playEffect("weapon_change.mp3");
    Store* store = Store::getStore();
    store->currentWeaponIndex = n;
    store->synchronize();
    // The old mark is cleared before the new one is set. When the weapon in play is chosen again
    // both calls reach the same tile, and the reverse order would leave it unmarked.
    if (selected_ >= 0) {
        tiles_[static_cast<std::size_t>(selected_)].setSelected(false);
    }
    tiles_[static_cast<std::size_t>(n)].setSelected(true);
    selected_ = n;
    preview_->changeWeaponBy(n);
}

// Changes what the tile shows and nothing else: the weapon list in Store, selected_ and the
// preview stay as they are.
void WeaponScene::getWeapon(int n) {
    if (n < 0 || n >= armory::kWeaponCount) {
        return; // a weapon the armory has no place for
    }
    engine::AudioEngine::shared().playEffect("weapon_unlock.mp3");
    tiles_[static_cast<std::size_t>(n)].showUnlocked();
}

void WeaponScene::coinRandomButtonDidTap() {
    if (draws_.busy()) {
        return; // a draw is out
    }
    const int32_t price = armory::priceOf(Store::getStore()->weapons, armory::kCoinPriceRecord);
    // The price is checked before a ticket is taken, so a refusal does not occupy draws_. With a
    // price of 100, a balance of 100 goes on and 99 gets the alert.
    if (!armory::canAfford(Player::getPlayer()->coins, price)) {
        kp::Alert::alert("Not Enough Coins", this);
        return;
    }
    requestDraw(Draw::Coins, draws_.begin());
}

// The same steps as the coin draw, with the diamond balance and the price from record 16.
void WeaponScene::diamondRandomButtonDidTap() {
    if (draws_.busy()) {
        return;
    }
    const int32_t price = armory::priceOf(Store::getStore()->weapons, armory::kDiamondPriceRecord);
    if (!armory::canAfford(Player::getPlayer()->diamonds, price)) {
        kp::Alert::alert("Not Enough Diamonds", this);
        return;
    }
    requestDraw(Draw::Diamonds, draws_.begin());
}

void WeaponScene::adButtonDidTap() {
    // Taken before the video starts, so that one ticket covers both the video and the request
    // after it. There is no balance to check on this path.
    kp::OneAtATime::Ticket ticket = draws_.begin();
    if (!ticket) {
        return;
    }
    // The callback can come after the player has left; this reference keeps the scene alive for
    // it.
    engine::RefPtr<WeaponScene> hold(this);
    qn::Bridge::getInstance()->showAd(qn::Bridge::AdMode::RewardedVideo, "",
                                      [hold, ticket](bool success, qn::Bridge::AdReason) {
                                          // Without success no request is sent, and the callback's
                                          // copy of the ticket goes when the callback is
                                          // destroyed.
                                          if (success) {
                                              hold->requestDraw(Draw::Video, ticket);
                                          }
                                      });
}

void WeaponScene::requestDraw(Draw draw, kp::OneAtATime::Ticket ticket) {
    const bool byAd = draw == Draw::Video;
    // Coins and Video both ask for the Coin level and differ by byAd: Coins sends (false, Coin),
    // Video (true, Coin) and Diamonds (false, Diamond).
    const int32_t level = draw == Draw::Diamonds ? Weapon::Diamond : Weapon::Coin;
    engine::RefPtr<WeaponScene> hold(this);
    // The lambda does not use the ticket by name; it holds it so that the draw counts as under way
    // for as long as the callback exists.
    Server::getServer()->getWeapon(byAd, level, [hold, draw, ticket = std::move(ticket)](bool ok, int32_t n) {
        // Reported before ok and the scene's availability are looked at, so failed draws and
        // answers that arrive after leaving are counted too.
        FruitReport* report = FruitReport::getReport();
        (draw == Draw::Coins      ? report->weaponOneGetClick
         : draw == Draw::Diamonds ? report->weaponTwoGetClick
                                  : report->weaponOneAdClick)
            .report();
        // hold keeps the object valid but not necessarily on stage, hence this question before any
        // sound, tile change or notice.
        const bool available = NodeAvailable::getInstance()->isAvilable(hold.get());
        // The answer's balance after the draw reached the counters through the Wallet.
        if (!available) {
            return;
        }
        if (ok) {
            // n is passed on as the server sent it; getWeapon ignores a number outside 0 to 31.
            hold->getWeapon(n);
        } else {
            kp::showFailedOperation(hold.get());
        }
    });
}

void WeaponScene::backButtonDidTap() {
    // The new main scene replaces this one first; the interstitial shows over it.
    if (!Navigator::goHome()) {
        return;
    }
    kp::InterstitialCounter::showNow();
}

void WeaponScene::physicalBackButtonDidTap() {
    // One press does one thing: with a modal node showing it is dismissed and the armory stays, so
    // leaving takes another press.
    if (getContainerNode() != nullptr && getContainerNode()->isShowing()) {
        ContainerScene::dismiss();
        return;
    }
    backButtonDidTap();
}
