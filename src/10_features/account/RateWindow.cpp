/*
 * Draws five stars, each an unlit image, a lit image over it and a button over both, and acts on
 * the tapped one. light shows the rating by hiding or showing the lit images only. init calls it
 * with the stored rating and a tap calls it with the new one, before the rating decides where the
 * player goes.
 */
#include "features/account/RateWindow.h"

#include "bridge/Bridge.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "features/account/FeedbackWindow.h"
#include "kit/ScaleSprite.h"
#include "model/Store.h"
#include "scene/ContainerScene.h"

#include <string>

RateWindow* RateWindow::create() {
    return engine::createObject<RateWindow>();
}

// Spreads five 39-wide stars (195 in all) between margins of 27 on either side (54). At width 312
// the gap is 63 / 4 = 15.75 and the step 54.75, so the centres run from 46.5 to 265.5 and the last
// star ends at 285.
float RateWindow::starX(float panelWidth, int index) {
    return ((panelWidth - 54 - 195) / 4 + 39) * static_cast<float>(index) + 46.5f;
}

bool RateWindow::init() {
    if (!Window::init(kPanelSize, "Rate for us", false) || getBackground() == nullptr) {
        return false;
    }
    kp::ScaleSprite* panel = getBackground();
    const engine::Size size = panel->getContentSize();
    const float y = size.height / 2 - 30;
    for (int i = 0; i < kStars; ++i) {
        const engine::Vec2 at{starX(size.width, i), y};
        engine::Sprite* off = engine::Sprite::createFromFile("window_rate_off.png");
        engine::Sprite* on = engine::Sprite::createFromFile("window_rate_on.png");
        engine::Button* button = engine::Button::create();
        if (off == nullptr || on == nullptr || button == nullptr) {
            return false;
        }
        for (engine::Sprite* star : {off, on}) {
            star->setAnchorPoint({0.5f, 0.5f});
            star->setContentSize({39, 39});
            star->setPosition(at);
            panel->addChild(star);
        }
        off->setTag(kOffTag + i);
        on->setTag(kOnTag + i);
        button->setTag(kButtonTag + i);
        button->setName(kStarNamePrefix + std::to_string(i));
        button->setAnchorPoint({0.5f, 0.5f});
        // Larger than the 39-wide star, for easier tapping, yet below the 54.75 step of a 312-wide
        // panel, so neighbouring buttons do not overlap.
        button->setContentSize({44, 44});
        button->setPosition(at);
        button->addClickEventListener([this, i](engine::Widget*) { starButtonDidTap(i); });
        panel->addChild(button);
        unlit_[i] = off;
        lit_[i] = on;
        buttons_[i] = button;
    }
    light(Store::getStore()->rate);
    return true;
}

// A count of 3 lights stars 0 to 2. Zero or less lights none, and anything above five lights them
// all.
void RateWindow::light(int count) {
    for (int k = 0; k < kStars; ++k) {
        lit_[k]->setVisible(k < count);
    }
}

void RateWindow::starButtonDidTap(int index) {
    if (index < 0 || index >= kStars) {
        return;
    }
    light(index + 1);
    if (index < 3) {
        // A low rating asks what to improve instead of sending the player to the store.
        engine::RefPtr<RateWindow> hold(this);
        // Names no node, so it comes before another window is put up. hold keeps this window alive
        // meanwhile, as the call comes from one of its own buttons.
        ContainerScene::dismiss();
        ContainerScene::showNode(FeedbackWindow::create());
        return;
    }
    qn::Bridge::getInstance()->goApplicationMarket("");
    Store* store = Store::getStore();
    store->rate = index + 1;
    // Saved now: a rating kept only until some later save would be lost by a quit in between.
    store->synchronize();
}
