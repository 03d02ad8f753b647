/*
 * Raises a screen when the bridge reports that an advertisement has started and turns it into a
 * result screen when the bridge reports the end. The started callback adds the screen to the
 * running scene and records it in shown(); the finished callback finds it again through current().
 * The close button, the timer, the back button and a newer advertisement all end in close(), which
 * clears the record and detaches the screen. answered_ separates the playing phase from the result
 * phase.
 */
#include "kit/AdSimulation.h"

#include "engine/core/CallFunc.h"
#include "engine/core/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/graphics/Label.h"
#include "kit/Button.h"
#include "kit/Style.h"
#include "kit/TitleButton.h"

namespace kp {
namespace {

constexpr int kCloseTag = 0x616453; // the timer that closes the screen after its result

// The one record of the latest screen. It holds a count, so the pointer stays valid even after the
// scene that showed the screen has gone.
engine::RefPtr<AdSimulation>& shown() {
    static engine::RefPtr<AdSimulation> screen;
    return screen;
}

} // namespace

void AdSimulation::install(const std::string& switchHint) {
    qn::Bridge::AdObserver observer;
    // The hint is captured by value because the observer outlives this call.
    observer.started = [switchHint](qn::Bridge::AdMode mode, const std::string& placement) {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        if (scene == nullptr) {
            return;
        }
        // The old screen goes first, so two are never in front together, and its close() clears
        // the record before the new screen is stored.
        if (AdSimulation* old = current()) {
            old->close();
        }
        AdSimulation* screen = create(mode, placement, switchHint);
        if (screen != nullptr) {
            scene->addChild(screen, kZOrder);
            shown() = screen;
        }
    };
    observer.finished = [](bool success, int32_t reason) {
        if (AdSimulation* screen = current()) {
            screen->showResult(success, reason);
        }
    };
    qn::Bridge::getInstance()->setAdObserver(std::move(observer));
}

void AdSimulation::uninstall() {
    qn::Bridge::getInstance()->setAdObserver({});
    // Drops only the record; a screen on stage stays a child of its scene.
    shown() = nullptr;
}

AdSimulation* AdSimulation::current() {
    AdSimulation* screen = shown().get();
    // A recorded screen may have left the stage with its scene, so being recorded is not enough:
    // it must also be running.
    return screen != nullptr && screen->isRunning() ? screen : nullptr;
}

bool AdSimulation::takeBackButton() {
    AdSimulation* screen = current();
    if (screen == nullptr) {
        return false;
    }
    if (screen->answered_) {
        screen->close();
    }
    return true;
}

AdSimulation* AdSimulation::create(qn::Bridge::AdMode mode, const std::string& placement,
                                   const std::string& switchHint) {
    auto* screen = new (std::nothrow) AdSimulation();
    if (screen != nullptr && screen->init(mode, placement, switchHint)) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool AdSimulation::init(qn::Bridge::AdMode mode, const std::string& placement,
                        const std::string& switchHint) {
    // Comes first because it makes the dimming layer and the touch catcher, which setContentSize
    // below stretches over the visible area.
    if (!initWithColor({16, 18, 22, 240})) {
        return false;
    }
    mode_ = mode;
    auto& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    setName(kName);
    // With the anchor at the lower left corner, the children's coordinates start at the visible
    // origin.
    setAnchorPoint({0, 0});
    setPosition(director.getVisibleOrigin());
    setContentSize(visible);

    const float x = visible.width / 2;
    const float y = visible.height / 2;
    engine::Label* heading = engine::Label::createWithTtf("Advertisement", style::kRoundedFont, 16);
    engine::Label* title = engine::Label::createWithTtf(titleFor(mode), style::kRoundedFont, 28);
    // A placement "shop" reads "(shop)"; without one the label is still made, with no text, and
    // the layout stays the same.
    engine::Label* where =
        engine::Label::createWithTtf(placement.empty() ? "" : "(" + placement + ")", style::kRoundedFont, 16);
    status_ = engine::Label::createWithTtf("Playing...", style::kRoundedFont, 20);
    engine::Label* hint = engine::Label::createWithTtf(switchHint, style::kRoundedFont, 12);
    close_ = TitleButton::create("button_bg_blue.png", "Close", 20, TitleButton::kDialogSize, kCloseName);
    if (heading == nullptr || title == nullptr || where == nullptr || status_ == nullptr || hint == nullptr ||
        close_ == nullptr) {
        return false;
    }
    const float width = visible.width - 40;
    struct Line {
        engine::Label* label;
        float y;
        engine::Color4B colour;
    };
    // Four lines are placed from the middle and the hint from the bottom. On a visible height of
    // 640, y is 320: heading 440, title 405, placement 375, status 320, hint 40, and the close
    // button below them at 240.
    for (const Line& line : {Line{heading, y + 120, {176, 184, 192, 255}}, Line{title, y + 85, style::kWhite},
                             Line{where, y + 55, {176, 184, 192, 255}}, Line{status_, y, style::kWhite},
                             Line{hint, 40, {176, 184, 192, 255}}}) {
        line.label->setTextColor(line.colour);
        line.label->setMaxLineWidth(width);
        line.label->setAlignment(engine::TextHAlignment::Center);
        line.label->setAnchorPoint({0.5f, 0.5f});
        line.label->setPosition(x, line.y);
        addChild(line.label, 1);
    }
    close_->setAnchorPoint({0.5f, 0.5f});
    close_->setPosition(x, y - 80);
    // Hidden until showResult, so a player cannot close the screen while the advertisement plays.
    close_->setVisible(false);
    close_->addClickEventListener([this](engine::Widget*) { close(); });
    addChild(close_, 1);
    return true;
}

void AdSimulation::showResult(bool success, int32_t reason) {
    // The first answer stands; a second would replace the text and start another timer.
    if (answered_) {
        return;
    }
    answered_ = true;
    status_->setString(resultFor(mode_, success, reason));
    close_->setVisible(true);
    auto* later = engine::Sequence::create(
        {engine::DelayTime::create(kResultSeconds), engine::CallFunc::create([this] { close(); })});
    // The tag lets close() find and stop the timer when the screen is closed early.
    later->setTag(kCloseTag);
    runAction(later);
}

void AdSimulation::close() {
    // Clearing the record and leaving the parent can drop the last counts, so this one keeps the
    // object alive until the function ends.
    engine::RefPtr<AdSimulation> hold(this);
    stopActionByTag(kCloseTag);
    // Another screen's record is left alone when this one is not the recorded one.
    if (shown().get() == this) {
        shown() = nullptr;
    }
    removeFromParent();
}

std::string AdSimulation::titleFor(qn::Bridge::AdMode mode) {
    switch (mode) {
    case qn::Bridge::AdMode::RewardedVideo:
        return "Rewarded video";
    case qn::Bridge::AdMode::Interstitial:
        return "Interstitial";
    case qn::Bridge::AdMode::Offerwall:
        return "Offerwall";
    }
    return "Advertisement";
}

std::string AdSimulation::resultFor(qn::Bridge::AdMode mode, bool success, int32_t reason) {
    if (success) {
        switch (mode) {
        case qn::Bridge::AdMode::RewardedVideo:
            return "Watched to the end: the reward is yours";
        case qn::Bridge::AdMode::Interstitial:
            return "Shown to the end";
        case qn::Bridge::AdMode::Offerwall:
            return "Offerwall closed: credits arrive the next time it opens";
        }
    }
    // On failure the reason picks the text, and only reason 3 also depends on the mode. An
    // unlisted reason such as 7 gives "Not shown (reason 7)".
    switch (reason) {
    case 1:
        return "Replaced by a newer advertisement";
    case 2:
        return "The advertisement failed to play";
    case 3:
        return mode == qn::Bridge::AdMode::RewardedVideo ? "Skipped before the end: no reward" : "Skipped";
    case 4:
        return "No advertisement available";
    default:
        return "Not shown (reason " + std::to_string(reason) + ")";
    }
}

} // namespace kp
