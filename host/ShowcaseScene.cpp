/*
 * Builds a self-running demo scene from engine parts. create() allocates the scene and runs
 * init(), which covers the visible area with a gradient, sets up one scaled content node and then
 * calls the add methods in turn. Those methods place their parts in unscaled design coordinates
 * through origin_ and visible_ and attach them to content_, so all three must be set before the
 * first of them runs. Movement comes from repeating actions and one scheduled callback; taps on
 * the button update a counter and its label.
 */
#include "ShowcaseScene.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/CallFunc.h"
#include "engine/core/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/MoveActions.h"
#include "engine/core/Repeat.h"
#include "engine/core/RotateActions.h"
#include "engine/core/ScaleActions.h"
#include "engine/core/Sequence.h"
#include "engine/graphics/ClipNode.h"
#include "engine/graphics/ColorLayer.h"
#include "engine/graphics/GradientLayer.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/NineSliceSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextField.h"

#include <algorithm>
#include <string>

namespace {
constexpr const char* kTitleFont = "Arial Rounded MT Bold.ttf";
const engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Size kBox{375, 812};

// Passes a null label on to the caller, so each use tests the result before touching it.
engine::Label* caption(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTtf(text, kTitleFont, size);
    if (label != nullptr) {
        label->setTextColor(kWhite);
    }
    return label;
}
} // namespace

// autorelease() is called only once init() has succeeded; a scene that failed is deleted directly
// and the caller gets null.
ShowcaseScene* ShowcaseScene::create() {
    auto* scene = new ShowcaseScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool ShowcaseScene::init() {
    if (!Scene::init()) {
        return false;
    }
    auto& director = engine::Director::getInstance();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Size visible = director.getVisibleSize();
    setName("showcase");
    // The background covers what the screen shows; the parts are laid out in a 375 × 812 box that is
    // scaled down to fit screens shorter (or narrower) than the design and centred.
    auto* sky = engine::GradientLayer::create({40, 170, 230, 255}, {90, 40, 140, 255}, {0, -1});
    sky->setContentSize(visible);
    sky->setPosition(origin);
    addChild(sky, -10);
    // The leading 1 keeps the box from being enlarged on big screens. For a visible size of 375 ×
    // 667 the candidates are 1, 1 and 667 / 812 ≈ 0.82, so the box shrinks to about 308 × 667.
    const float fit = std::min({1.0f, visible.width / kBox.width, visible.height / kBox.height});
    content_ = engine::Node::create();
    content_->setName("content");
    content_->setScale(fit);
    // Half of the space left over goes on each side: in the 375 × 667 case x moves by (375 - 308)
    // / 2 ≈ 33.5 and y by 0. The visible origin is added because the visible area need not start
    // at zero.
    content_->setPosition(origin.x + (visible.width - kBox.width * fit) / 2,
                          origin.y + (visible.height - kBox.height * fit) / 2);
    addChild(content_);
    // Offset and scale now sit in content_, so the parts count from zero inside the design box.
    // Using the screen's own origin here would apply the offset twice.
    origin_ = {0, 0};
    visible_ = kBox;
    // Each part is optional: a missing resource leaves its part out with a message, never the scene.
    addTitle();
    addAtlasSprites();
    addSkeleton();
    addButton();
    addListView();
    addClipping();
    addLoadingBar();
    addTextField();
    return true;
}

void ShowcaseScene::addTitle() {
    if (engine::Label* title = caption("Slice Spin engine", 30)) {
        title->enableOutline({40, 20, 80, 255}, 2);
        title->setPosition(origin_.x + visible_.width / 2, origin_.y + visible_.height - 40);
        content_->addChild(title);
    }
}

void ShowcaseScene::addAtlasSprites() {
    auto& frames = engine::SpriteFrameCache::shared();
    const float top = origin_.y + visible_.height - 110;
    if (frames.addAtlas("packer/fruits.plist")) {
        // Whole fruit only (halves and slices carry a suffix), bobbing out of step.
        int shown = 0;
        for (const auto& name : frames.frameNamesOfAtlas("packer/fruits.plist")) {
            // After five fruits the remaining names are passed over. The five stand at x = 45,
            // 116, 187, 258 and 329, inside the width of 375.
            if (name.find('_') != std::string::npos || shown == 5) {
                continue;
            }
            auto* fruit = engine::Sprite::createFromFrame(name);
            fruit->setScale(0.9f);
            fruit->setPosition(origin_.x + 45 + shown * 71, top);
            // The delays are 0, 0.15, 0.3, 0.45 and 0.6 s. They are part of the repeated sequence,
            // so each round lasts 1.2 s plus the fruit's own delay and the fruits keep shifting
            // against each other. The moves of 12 up and 12 down cancel out, so no fruit wanders
            // off its row.
            auto* bob = engine::Sequence::create(
                {engine::DelayTime::create(0.15f * shown),
                 engine::EaseSineInOut::create(engine::MoveBy::create(0.6f, {0, 12})),
                 engine::EaseSineInOut::create(engine::MoveBy::create(0.6f, {0, -12}))});
            fruit->runAction(engine::RepeatForever::create(bob));
            content_->addChild(fruit);
            ++shown;
        }
    } else {
        engine::logWarning("Showcase: the fruit atlas is missing; no fruit shown");
    }
    if (frames.addAtlas("packer/weapons.plist")) {
        auto names = frames.frameNamesOfAtlas("packer/weapons.plist");
        for (std::size_t i = 0; i < names.size() && i < 3; ++i) {
            // Takes every fifth name, and the remainder keeps the index inside a short list: 12
            // names give 0, 5 and 10, while 7 names give 0, 5 and 3.
            auto* weapon = engine::Sprite::createFromFrame(names[i * 5 % names.size()]);
            weapon->setScale(0.8f);
            // The weapons fan out at -20, 0 and 20 degrees, at x = 245, 290 and 335.
            weapon->setRotation(-20.0f + 20.0f * static_cast<float>(i));
            weapon->setPosition(origin_.x + visible_.width - 130 + 45 * static_cast<float>(i),
                                origin_.y + 120);
            content_->addChild(weapon);
        }
    }
}

void ShowcaseScene::addSkeleton() {
    // The second file is not tried when the first fails, and nothing is built unless both have
    // loaded.
    if (!skeletons_.loadSkeletonData("LOGO_ske.json") || !skeletons_.loadTextureAtlasData("LOGO_tex.json")) {
        engine::logWarning("Showcase: the logo animation is missing; no skeleton shown");
        return;
    }
    engine::ArmatureDisplay* logo = skeletons_.buildArmatureDisplay("Armature");
    if (logo == nullptr) {
        return;
    }
    logo->play("newAnimation", 0);
    logo->setScale(0.22f);
    // The display plays its own bones; a holder turns it so the whole armature spins slowly.
    auto* turntable = engine::Node::create();
    turntable->setPosition(origin_.x + visible_.width / 2, origin_.y + visible_.height - 240);
    turntable->addChild(logo);
    // A full turn takes six seconds and ends at the angle it began with, so the repeat shows no
    // jump.
    turntable->runAction(engine::RepeatForever::create(engine::RotateBy::create(6, 360)));
    content_->addChild(turntable);
}

void ShowcaseScene::addButton() {
    engine::Button* button = engine::Button::create("button_bg_blue.png");
    if (button == nullptr) {
        engine::logWarning("Showcase: the button image is missing; no button shown");
        return;
    }
    button->setTitleText("Tap me");
    button->setTitleFontName(kTitleFont);
    button->setTitleFontSize(22);
    button->setName("tapButton");
    const float y = origin_.y + visible_.height - 370;
    // A fixed size, with the counter beside it.
    button->setContentAdaptation(false);
    button->setContentSize({130, 46});
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition({origin_.x + visible_.width / 2 - 50, y});
    counter_ = caption("Taps: 0", 18);
    if (counter_ != nullptr) {
        // Anchored at its left edge, the label grows to the right as the number gets longer. The
        // button is centred at x = 137.5 and ends at 202.5; the label starts at 217.5, which
        // leaves a gap of 15.
        counter_->setAnchorPoint({0, 0.5f});
        counter_->setPosition(origin_.x + visible_.width / 2 + 30, y);
        content_->addChild(counter_);
    }
    // The listener captures the scene itself, so the button must not outlive it. The count goes up
    // even when the label could not be made, which keeps tapCount() right.
    button->addClickEventListener([this](engine::Widget*) {
        ++taps_;
        if (counter_ != nullptr) {
            counter_->setString("Taps: " + std::to_string(taps_));
        }
        engine::AudioEngine::shared().playEffect("coin.mp3");
    });
    content_->addChild(button);
}

void ShowcaseScene::addListView() {
    const engine::Size size{170, 230};
    const engine::Vec2 at{origin_.x + 16, origin_.y + 170};
    // A nine-slice box behind the list, stretched from a small image.
    if (auto* box = engine::NineSliceSprite::createFromFile("window_text_bg.png")) {
        box->setAnchorPoint({0, 0});
        // Twelve larger and moved back by 6, the box shows a border of 6 on each side: 182 × 242
        // behind a list of 170 × 230.
        box->setContentSize({size.width + 12, size.height + 12});
        box->setPosition(at.x - 6, at.y - 6);
        content_->addChild(box);
    }
    engine::ListView* list = engine::ListView::create();
    list->setName("list");
    list->setContentSize(size);
    list->setPosition(at);
    list->setItemsMargin(4);
    list->setBounceEnabled(true);
    // Twenty rows of 32 with 19 gaps of 4 come to 716, well over the list's height of 230, so
    // there is something to scroll.
    for (int i = 1; i <= 20; ++i) {
        auto* row = engine::ColorLayer::create(
            i % 2 ? engine::Color4B{255, 190, 60, 255} : engine::Color4B{250, 120, 90, 255}, size.width, 32);
        if (engine::Label* text = caption("Row " + std::to_string(i), 18)) {
            text->setPosition(size.width / 2, 16);
            row->addChild(text);
        }
        list->pushBackItem(row);
    }
    content_->addChild(list);
}

void ShowcaseScene::addClipping() {
    const engine::Size window{150, 110};
    auto* clip = engine::ClipNode::create();
    clip->setName("clip");
    clip->setContentSize(window);
    clip->setPosition(origin_.x + visible_.width - window.width - 16, origin_.y + 290);
    auto* frame = engine::ColorLayer::create({20, 20, 60, 200}, window.width, window.height);
    clip->addChild(frame);
    // A dish sliding through the window: only the part inside the clip shows.
    if (auto* dish = engine::Sprite::createFromFile("main_dish.png")) {
        // The centre starts 60 left of the window and travels 150 + 120 = 270, to x = 210, which
        // is 60 past the right edge. The second move is the exact opposite, so the loop does not
        // drift.
        dish->setPosition(-60, window.height / 2);
        dish->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveBy::create(2, {window.width + 120, 0}),
                                      engine::MoveBy::create(2, {-(window.width + 120), 0})})));
        clip->addChild(dish);
    }
    if (engine::Label* label = caption("clipped", 16)) {
        label->setPosition(window.width / 2, window.height - 14);
        clip->addChild(label);
    }
    content_->addChild(clip);
}

void ShowcaseScene::addLoadingBar() {
    const float y = origin_.y + 60;
    if (auto* track = engine::Sprite::createFromFile("main_progress_bg.png")) {
        track->setPosition(origin_.x + visible_.width / 2 - 50, y);
        content_->addChild(track);
    }
    // A missing track image does not stop the bar, which starts empty at the same position as the
    // track.
    engine::LoadingBar* bar = engine::LoadingBar::create("main_progress.png", 0);
    if (bar == nullptr) {
        return;
    }
    bar->setName("progress");
    bar->setPosition({origin_.x + visible_.width / 2 - 50, y});
    content_->addChild(bar);
    // Fills over three seconds, then starts again.
    bar->schedule(
        [bar](float dt) {
            // Scaling by dt makes the fill time independent of the frame rate: at 60 frames a
            // second each call adds about 0.56, so some 180 calls reach 100. What goes past 100 is
            // dropped, and the bar restarts from exactly 0.
            float next = bar->getPercent() + dt * 100 / 3;
            bar->setPercent(next >= 100 ? 0 : next);
        },
        0, "fill");
}

void ShowcaseScene::addTextField() {
    // Tap it and type: the keyboard's text arrives through the engine's text input.
    engine::TextField* field = engine::TextField::create("Type here", kTitleFont, 18);
    if (field == nullptr) {
        return;
    }
    field->setName("textField");
    field->setBackgroundImage("window_text_bg.png");
    field->setPadding({8, 8, 4, 4});
    field->setTextColor({60, 40, 90, 255});
    field->setPlaceholderColor({150, 140, 170, 255});
    field->setMaxLength(16);
    field->setContentSize({150, 36});
    // The x of 375 - 166 = 209 equals that of the clipping node (375 - 150 - 16), so the two line
    // up; change them together.
    field->setPosition({origin_.x + visible_.width - 166, origin_.y + 230});
    content_->addChild(field);
}
