/*
 * Builds the overlay of the home screen and turns taps on it into actions. build() creates the
 * nodes once and sets their looks and listeners, while setContentSize() gives the overlay's direct
 * children their places, so the owner must set a size before the layout is right. Most taps go to
 * the GameScene that is running at that moment; gifts, settings and profile go straight to
 * Navigator. The two skeleton animations come from one factory that is kept for the whole process.
 */
#include "app/main/GameFgNode.h"

#include "analytics/FruitReport.h"
#include "app/main/GameScene.h"
#include "engine/core/Actions.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/ui/Button.h"
#include "kit/Button.h"
#include "kit/CornerButton.h"
#include "kit/Style.h"
#include "scene/Navigator.h"
#include "scene/NodeAvailable.h"

namespace {

// The image buttons of the overlay: centred on their position, unified size and layout component on,
// the size given.
template <class ButtonType = engine::Button>
ButtonType* imageButton(const std::string& image, const char* name, engine::Size size) {
    // With an empty name the button is made without a picture, as for the promotion button. A null
    // result is handed on, and build() then fails.
    ButtonType* button = image.empty() ? ButtonType::create() : ButtonType::create(image);
    if (button != nullptr) {
        button->setAnchorPoint({0.5f, 0.5f});
        button->setUnifiedSizeEnabled(true);
        button->setLayoutComponentEnabled(true);
        button->setContentSize(size);
        button->setName(name);
    }
    return button;
}

// Half a turn a second, so a full turn takes two. The weapon and its shadow both use this, which
// keeps them turning at the same rate.
engine::Sprite* spinningSprite(const std::string& image, engine::Vec2 position) {
    engine::Sprite* sprite = engine::Sprite::createFromFile(image);
    if (sprite != nullptr) {
        sprite->setContentSize({28, 28});
        sprite->setPosition(position);
        sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 180)));
    }
    return sprite;
}

// Asked anew at every tap rather than stored, so no handler keeps a pointer to a scene that has
// gone. It may be null, and the handlers check for that.
GameScene* scene() {
    return GameScene::running();
}

} // namespace

engine::SkeletonFactory& GameFgNode::getFactory() {
    // The function-local static runs this block on the first call only, so the files are loaded
    // once and later overlays share the result. The returned reference stays valid because the
    // factory is not deleted.
    static engine::SkeletonFactory* factory = [] {
        auto* made = new engine::SkeletonFactory(); // lives for the process
        made->loadSkeletonData("LOGO_ske.json");
        made->loadTextureAtlasData("LOGO_tex.json", "", 1.0f);
        made->loadSkeletonData("shangdiananniu_ske.json");
        made->loadTextureAtlasData("shangdiananniu_tex.json", "", 1.0f);
        return made;
    }();
    return *factory;
}

GameFgNode* GameFgNode::create() {
    return engine::createObject<GameFgNode>();
}

// build() comes before fetchPromotion(), so the promotion button already exists when the promotion
// is asked for.
bool GameFgNode::init() {
    if (!Node::init() || !build()) {
        return false;
    }
    setName("GameFgNode");
    fetchPromotion();
    return true;
}

// Creates the children in order and returns false at the first required one that is missing, which
// makes init() fail. The order of the addChild() calls also decides which node lies on top.
bool GameFgNode::build() {
    // Logo.
    logo_ = getFactory().buildArmatureDisplay("Armature");
    if (logo_ == nullptr) {
        return false;
    }
    logo_->setContentSize({261, 170});
    logo_->setScale(1.0f / 3);
    logo_->setName(kLogoName);
    logo_->play("newAnimation", -1);
    addChild(logo_);

    // Armory button and its spinning weapon.
    armoryButton_ = imageButton<kp::Button>("main_armory_bg.png", kArmoryButtonName, kArmoryButton);
    if (armoryButton_ == nullptr) {
        return false;
    }
    armoryButton_->addClickEventListener([this](engine::Widget*) { armoryButtonDidTap(); });
    // The weapon over its shadow, 3 above it, at the button's left.
    const engine::Vec2 shadowAt{28 * 0.5f + 7, kArmoryButton.height * 0.5f - 3};
    // The x of shadowAt is 28 * 0.5 + 7 = 21, so a sprite 28 wide covers 7 to 35 from the button's
    // left edge.
    weaponShadow_ = spinningSprite("main_weapon_shadow.png", shadowAt);
    weapon_ = spinningSprite("main_weapon_rotation.png", shadowAt + engine::Vec2{0, 3});
    if (weaponShadow_ == nullptr || weapon_ == nullptr) {
        return false;
    }
    // The shadow is added first so that the weapon is drawn over it.
    armoryButton_->addChild(weaponShadow_);
    armoryButton_->addChild(weapon_);
    addChild(armoryButton_);

    // Play area: below every button added after it, which take the touches where they overlap it.
    playArea_ = engine::Button::create();
    tapToPlay_ = engine::Label::createWithTtf("TAP TO PLAY", kp::style::kRoundedFont, 17);
    if (playArea_ == nullptr || tapToPlay_ == nullptr) {
        return false;
    }
    playArea_->setContentAdaptation(false);
    // Anchored at the middle of its bottom edge, so the y given in setContentSize() is where the
    // area begins and its height grows upwards.
    playArea_->setAnchorPoint({0.5f, 0});
    playArea_->setName(kPlayAreaName);
    playArea_->addClickEventListener([this](engine::Widget*) { startButtonDidTap(); });
    tapToPlay_->setTextColor({107, 127, 31, 255});
    tapToPlay_->setName(kTapToPlayName);
    // One pulse takes 1.5 s: a second to grow to 1.3 times the size and half a second to shrink
    // back.
    tapToPlay_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(1, 1.3f), engine::ScaleTo::create(0.5f, 1.0f)})));
    playArea_->addChild(tapToPlay_);
    // A near-black plate under the caption (and pulsing with it): its olive reaches 4.5 : 1 on nothing
    // lighter, least of all the teal backdrop.
    if (engine::Sprite* plate = engine::Sprite::createFromFile("main_tap_bg.png")) {
        // The plate is optional: without its picture the build goes on. It is sized from the
        // caption, so a text of 100 × 20 gets a plate of 128 × 32, which leaves 14 at each side
        // and 6 above and below.
        const engine::Size text = tapToPlay_->getContentSize();
        plate->setName(kTapToPlayPlateName);
        plate->setAnchorPoint({0.5f, 0.5f});
        plate->setContentSize({text.width + 28, text.height + 12});
        plate->setPosition(text.width / 2, text.height / 2);
        // The order -1 puts the plate behind its parent, the caption; as a child it takes on the
        // caption's scaling.
        tapToPlay_->addChild(plate, -1);
    }
    addChild(playArea_);

    // The top row.
    const engine::Size top{kTopButton, kTopButton};
    wheelButton_ = imageButton("main_wheel.png", kWheelButtonName, top);
    giftButton_ = imageButton("main_gift.png", kGiftButtonName, top);
    promoButton_ = imageButton("", kPromoButtonName, top);
    inviteButton_ = imageButton("main_invite.png", kInviteButtonName, top);
    // All four are checked together before any is used, since the listeners below are added
    // without further checks.
    if (wheelButton_ == nullptr || giftButton_ == nullptr || promoButton_ == nullptr ||
        inviteButton_ == nullptr) {
        return false;
    }
    promoButton_->setVisible(false); // until its picture is on disk
    wheelButton_->addClickEventListener([this](engine::Widget*) { wheelButtonDidTap(); });
    giftButton_->addClickEventListener([this](engine::Widget*) { giftButtonDidTap(); });
    promoButton_->addClickEventListener([this](engine::Widget*) { promoButtonDidTap(); });
    inviteButton_->addClickEventListener([this](engine::Widget*) { inviteButtonDidTap(); });
    addChild(wheelButton_);
    addChild(giftButton_);
    addChild(promoButton_);
    addChild(inviteButton_);

    // Shop button with its light sweep: one play now, then one every 3 s.
    shopButton_ = kp::Button::create();
    lightSweep_ = getFactory().buildArmatureDisplay("liuguang");
    if (shopButton_ == nullptr || lightSweep_ == nullptr) {
        return false;
    }
    shopButton_->setAnchorPoint({0.5f, 0.5f});
    shopButton_->setContentAdaptation(false);
    shopButton_->setContentSize(top);
    shopButton_->setName(kShopButtonName);
    shopButton_->addClickEventListener([this](engine::Widget*) { shopButtonDidTap(); });
    lightSweep_->setContentSize(top);
    lightSweep_->setScale(2.0f / 3);
    lightSweep_->setPosition({kTopButton * 0.5f, kTopButton * 0.5f});
    lightSweep_->setName(kLightSweepName);
    // This first play is needed because the repeated sequence begins with its pause; without it
    // the button would show no sweep until the pause had passed.
    lightSweep_->play("liuguang", 1);
    engine::ArmatureDisplay* sweep = lightSweep_;
    // Every round waits and then plays the sweep once. The action runs on the sweep itself, so the
    // plain pointer in the callback is the node that runs it.
    auto* again = engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(kSweepPause),
                                  engine::CallFunc::create([sweep] { sweep->play("liuguang", 1); })}));
    again->setTag(kSweepActionTag);
    lightSweep_->runAction(again);
    shopButton_->addChild(lightSweep_);
    addChild(shopButton_);

    // Settings and profile, top-left.
    // Corner buttons: a screen over the home screen with a back-home button of its own covers them.
    settingButton_ = imageButton<kp::CornerButton>("main_setting.png", kSettingButtonName, {44, 44});
    profileButton_ = imageButton<kp::CornerButton>("main_profile.png", kProfileButtonName, {44, 44});
    if (settingButton_ == nullptr || profileButton_ == nullptr) {
        return false;
    }
    // Replaces the centre anchor that imageButton() set, so the x in setContentSize() is the left
    // edge. The settings button then covers 15 to 59 and the profile button starts at 60.
    settingButton_->setAnchorPoint({0, 0.5f});
    profileButton_->setAnchorPoint({0, 0.5f});
    settingButton_->addClickEventListener([this](engine::Widget*) { settingButtonDidTap(); });
    profileButton_->addClickEventListener([this](engine::Widget*) { profileButtonDidTap(); });
    addChild(settingButton_);
    addChild(profileButton_);
    return true;
}

// Places the children anew for each size, so a changed size needs no other call.
void GameFgNode::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    // profileButton_ is the last member that build() fills, so while it is null the others may be
    // null too. A child created after it in build() would need this check moved to that child.
    if (profileButton_ == nullptr) {
        return; // not built yet
    }
    // In the overlay's own coordinates: the overlay itself sits at the visible origin.
    const float w = size.width;
    const float h = size.height;
    const float step = topRowStep(w);
    // For a height of 812 the top row is at 691.5 and the logo at 562, the same distance of 250
    // from the top that LoadingScene uses for its logo.
    const float rowY = h - 120.5f;
    logo_->setPosition({w * 0.5f, h - 250});
    armoryButton_->setPosition({w * 0.5f, kArmoryY});
    // Three quarters of the height, for example 609 of 812, measured upwards from just above the
    // armory button.
    playArea_->setContentSize({w, 0.75f * h});
    playArea_->setPosition({w * 0.5f, kArmoryY + kArmoryButton.height * 0.5f + 15}); // 15 above the armory
    tapToPlay_->setPosition({w * 0.5f, 14});
    wheelButton_->setPosition({kTopRowFirstX, rowY});
    giftButton_->setPosition({kTopRowFirstX + step, rowY});
    promoButton_->setPosition({kTopRowFirstX + 2 * step, rowY});
    inviteButton_->setPosition({kTopRowFirstX + 3 * step, rowY});
    // Uses the same x as the invite button, so the shop button stands in the column of the last
    // top button at any width.
    shopButton_->setPosition({kTopRowFirstX + 3 * step, 144.5f});
    settingButton_->setPosition({15, h - 37});
    profileButton_->setPosition({60, h - 37});
}

// Does nothing when no GameScene is running; the armory, wheel, invite and shop handlers follow
// the same rule.
void GameFgNode::startButtonDidTap() {
    if (GameScene* s = scene()) {
        s->gameStart();
    }
}

void GameFgNode::armoryButtonDidTap() {
    if (GameScene* s = scene()) {
        s->goWeaponScene();
    }
}

void GameFgNode::wheelButtonDidTap() {
    if (GameScene* s = scene()) {
        s->showWheelNode();
    }
}

// Goes through Navigator directly and so does not depend on a running GameScene.
void GameFgNode::giftButtonDidTap() {
    Navigator::show(Navigator::Screen::Offerwall);
}

void GameFgNode::inviteButtonDidTap() {
    if (GameScene* s = scene()) {
        s->goInviteScene();
    }
}

void GameFgNode::shopButtonDidTap() {
    if (GameScene* s = scene()) {
        s->goShopScene();
    }
}

void GameFgNode::settingButtonDidTap() {
    // The click is reported only when Navigator answers that the screen was shown, so a tap that
    // opens nothing is not counted.
    if (Navigator::show(Navigator::Screen::Settings)) {
        FruitReport::getReport()->settingsBtnClick.report();
    }
}

void GameFgNode::profileButtonDidTap() {
    Navigator::show(Navigator::Screen::Profile);
}
