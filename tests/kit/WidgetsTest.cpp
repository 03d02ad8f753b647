// The kp widgets on a running scene with the real resources: the press animation of kp::Button, the
// sizing rule of kp::Label, kp::Layer's colour layer, kp::ScaleSprite's layout, AdButton's badge,
// kp::Switch's callback and kp::Scissor's clip.
#include "ScreenDriver.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/RotateActions.h"
#include "engine/graphics/ColorLayer.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "kit/AdButton.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/ScaleSprite.h"
#include "kit/Scissor.h"
#include "kit/Switch.h"
#include "scene/ContainerScene.h"

#include <gtest/gtest.h>
#include <variant>

namespace {

// SLICE_SOURCE_DIR comes from the build as a string. The trailing slash lets a test append a bare
// file name.
const std::string kFixtures = std::string(SLICE_SOURCE_DIR) + "/tests/kit/fixtures/";

class WidgetsTest : public ::testing::Test {
  protected:
    void SetUp() override { scene = screen.runScene(); }

    // A 100 × 50 button without images at (100, 100) with one child at (10, 10).
    kp::Button* buttonWithChild(engine::Node** child) {
        kp::Button* button = kp::Button::create();
        button->setContentAdaptation(false);
        // The expected values of the press tests rest on this size: the centre the children spread
        // from is (50, 25).
        button->setContentSize({100, 50});
        button->setPosition(100, 100);
        *child = engine::Node::create();
        (*child)->setPosition(10, 10);
        button->addChild(*child);
        scene->addChild(button);
        return button;
    }

    screen_test::ScreenDriver screen;
    ContainerScene* scene = nullptr;
};

TEST_F(WidgetsTest, APressSpreadsAChildFromTheCentreAndZoomsIt) {
    engine::Node* child = nullptr;
    kp::Button* button = buttonWithChild(&child);
    screen.touchBegan(screen_test::ScreenDriver::worldCentre(button));
    screen.advance(0.1);
    // (50 + (10 − 50) × 1.1, 25 + (10 − 25) × 1.1)
    EXPECT_NEAR(child->getPositionX(), 6, 1e-4);
    EXPECT_NEAR(child->getPositionY(), 8.5, 1e-4);
    EXPECT_NEAR(child->getScale(), 1.1, 1e-5);
    screen.touchEnded(screen_test::ScreenDriver::worldCentre(button));
    screen.advance(0.1);
    // Compared exactly, unlike the pressed position above: the release has to land on the recorded
    // rest position, not on one worked back from the enlarged layout, which could be off by a
    // rounding error.
    EXPECT_EQ(child->getPosition(), (engine::Vec2{10, 10}));
    EXPECT_FLOAT_EQ(child->getScale(), 1);
}

TEST_F(WidgetsTest, FiveQuickTapsLeaveEveryChildAtItsRestState) {
    engine::Node* child = nullptr;
    kp::Button* button = buttonWithChild(&child);
    auto* scaled = engine::Node::create();
    scaled->setPosition(80, 40);
    // A rest scale other than 1 shows that the release returns each child to its own scale and not
    // to a fixed one.
    scaled->setScale(0.5f);
    button->addChild(scaled);
    const engine::Vec2 at = screen_test::ScreenDriver::worldCentre(button);
    // Five press/release pairs inside 0.1 s: one frame pressed, one released.
    for (int i = 0; i < 5; ++i) {
        screen.touchBegan(at);
        screen.step();
        screen.touchEnded(at);
        screen.step();
    }
    // This keeps a frame under 0.02 s, so each press and each release is interrupted by the next
    // touch long before the 0.1 s that the other tests allow the animation.
    EXPECT_LT(5 * 2 * screen_test::ScreenDriver::kFrameTime, 0.2f);
    screen.advance(0.1);
    EXPECT_EQ(child->getPosition(), (engine::Vec2{10, 10}));
    EXPECT_FLOAT_EQ(child->getScale(), 1);
    EXPECT_EQ(scaled->getPosition(), (engine::Vec2{80, 40}));
    EXPECT_FLOAT_EQ(scaled->getScale(), 0.5f);
    engine::Vec2 rest;
    float restScale = 0;
    // The recorded rest state must survive the interrupted presses. Had a new press recorded the
    // child where the running animation had just moved it, the error would grow with each tap and
    // the child would drift away from (80, 40).
    ASSERT_TRUE(button->restStateOf(scaled, &rest, &restScale));
    EXPECT_EQ(rest, (engine::Vec2{80, 40}));
    EXPECT_FLOAT_EQ(restScale, 0.5f);
}

TEST_F(WidgetsTest, APressReplacesOnlyThePressAnimationOfAChild) {
    engine::Node* child = nullptr;
    kp::Button* button = buttonWithChild(&child);
    // Ten seconds is far longer than the test, so the rotation can't end by itself and lower the
    // count checked below.
    child->runAction(engine::RotateBy::create(10, 90));
    screen.touchBegan(screen_test::ScreenDriver::worldCentre(button));
    screen.step();
    // The press animation is found by its own tag. Stopping by tag is what lets a new press
    // replace the old one without touching actions that others run on the child.
    EXPECT_NE(child->getActionByTag(kp::Button::kPressActionTag), nullptr);
    EXPECT_EQ(child->getNumberOfRunningActions(), 2u) << "the rotation keeps running";
}

TEST_F(WidgetsTest, DisablingAButtonPutsPressedChildrenBackAndLeavesOthersAlone) {
    engine::Node* child = nullptr;
    kp::Button* button = buttonWithChild(&child);
    button->setEnabled(false);
    EXPECT_EQ(child->getPosition(), (engine::Vec2{10, 10}));
    // Both output pointers may be null when only the yes or no answer is wanted.
    EXPECT_FALSE(button->restStateOf(child, nullptr, nullptr)) << "never pressed: nothing recorded";

    button->setEnabled(true);
    screen.touchBegan(screen_test::ScreenDriver::worldCentre(button));
    screen.advance(0.1);
    // The finger is still down here and no frame follows, so the checks below see what setEnabled
    // itself did to the position and scale.
    button->setEnabled(false); // at once, no animation
    EXPECT_EQ(child->getPosition(), (engine::Vec2{10, 10}));
    EXPECT_FLOAT_EQ(child->getScale(), 1);
    // Ends the touch that began before the button was disabled, so that none is left open in the
    // driver.
    screen.touchEnded(screen_test::ScreenDriver::worldCentre(button));
}

TEST_F(WidgetsTest, TheTitleLabelIsCentredAndFollowsTheSize) {
    kp::Button* button = kp::Button::create("button_bg_red.png");
    ASSERT_NE(button, nullptr);
    // There is no title label until the first setTitleText, so callers must expect null before it.
    EXPECT_EQ(button->getTitleLabel(), nullptr);
    button->setTitleText("YES");
    ASSERT_NE(button->getTitleLabel(), nullptr);
    EXPECT_EQ(button->getTitleLabel()->getContentSize(), button->getContentSize());
    // The label has to follow a size set after the title: half of 114 × 42 puts its centre at (57,
    // 21).
    button->setContentSize({114, 42});
    EXPECT_EQ(button->getTitleLabel()->getContentSize(), (engine::Size{114, 42}));
    EXPECT_EQ(button->getTitleLabel()->getPosition(), (engine::Vec2{57, 21}));
    button->setTitleText("NO");
    EXPECT_EQ(button->getTitleLabel()->getText(), "NO");
    EXPECT_EQ(button->getChildrenCount(), 1u) << "one title label";
}

TEST_F(WidgetsTest, ALabelKeepsTheSizeOfItsFirstText) {
    kp::Label* label = kp::Label::create();
    label->setText("A");
    // The first text sets the size, and from then on it is fixed. Eight letters get the same box
    // as the single \"A\", and the inner label stays in the middle of it.
    const engine::Size first = label->getContentSize();
    EXPECT_GT(first.width, 0);
    EXPECT_TRUE(label->isFixedSize());
    label->setText("ABCDEFGH");
    EXPECT_EQ(label->getContentSize(), first);
    EXPECT_EQ(label->getLabelImpl()->getPosition(), (engine::Vec2{first.width / 2, first.height / 2}));

    kp::Label* owned = kp::Label::create();
    // A size given before any text takes the place of the first text's size, and neither the text,
    // the font size nor the font changes it afterwards.
    owned->setContentSize({200, 30});
    owned->setText("whatever it says");
    owned->setFontSize(30);
    owned->setFontName("Arial Rounded MT Bold.ttf", kp::Label::LabelType::TTF);
    EXPECT_EQ(owned->getContentSize(), (engine::Size{200, 30}));
}

TEST_F(WidgetsTest, TheTtfSwitchCarriesTheSystemSizeColourAndPlaceAndKeepsTheSystemKind) {
    kp::Label* label = kp::Label::create();
    // Colour, size and text are set before the font is switched, because the switch makes a new
    // inner label that has to take them over from the old one.
    label->setTextColor({255, 255, 255, 255});
    label->setFontSize(16);
    label->setText("Gift");
    label->setFontName("Arial Rounded MT Bold.ttf", kp::Label::LabelType::TTF);
    engine::Label* impl = label->getLabelImpl();
    EXPECT_EQ(impl->getFontKind(), engine::Label::FontKind::Ttf);
    EXPECT_FLOAT_EQ(impl->getFontSize(), 16);
    EXPECT_EQ(impl->getString(), "Gift");
    EXPECT_EQ(impl->getTextColor(), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(impl->getLocalZOrder(), 1);
    // The reported type stays System although the inner label now draws with a TTF font, so
    // getLabelType() can't tell which kind is in use; the inner label's getFontKind() can.
    EXPECT_EQ(label->getLabelType(), kp::Label::LabelType::System);
    EXPECT_EQ(label->getChildrenCount(), 2u) << "the background and the one text";
    label->setFontName("anything", kp::Label::LabelType::BMFont);
    EXPECT_EQ(label->getLabelImpl(), impl) << "BMFont switches nothing";
}

TEST_F(WidgetsTest, TheSameBackgroundColourTwiceMakesOneColourLayer) {
    kp::Layer* layer = kp::Layer::create();
    layer->setContentSize({50, 20});
    layer->setBackgroundColor({10, 20, 30, 255});
    engine::ColorLayer* made = layer->getColorLayer();
    layer->setBackgroundColor({10, 20, 30, 255});
    // Comparing the pointers shows that the existing layer was reused; equal colours alone would
    // also pass with a second layer stacked on the first.
    EXPECT_EQ(layer->getColorLayer(), made);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_EQ(made->getContentSize(), (engine::Size{50, 20}));
    EXPECT_EQ(made->getColor4B(), (engine::Color4B{10, 20, 30, 255}));
}

TEST_F(WidgetsTest, ScaleSpriteLayoutInBothDirections) {
    kp::ScaleSprite* vertical = kp::ScaleSprite::create(
        kFixtures + "cap_300x60.png", kFixtures + "middle_300x10.png", kFixtures + "cap_300x60.png");
    ASSERT_NE(vertical, nullptr);
    // Each cap keeps its 60 of height at the full width of 300, which leaves 400 − 2 × 60 = 280
    // for the middle, starting at y 60 on top of the lower cap. The start cap is anchored at its
    // top edge and hangs down from y 400.
    vertical->setContentSize({300, 400});
    EXPECT_NEAR(vertical->getMiddleSprite()->getContentSize().width, 300, 1e-3);
    EXPECT_NEAR(vertical->getMiddleSprite()->getContentSize().height, 280, 1e-3);
    EXPECT_NEAR(vertical->getMiddleSprite()->getPositionY(), 60, 1e-3);
    EXPECT_EQ(vertical->getStartSprite()->getAnchorPoint(), (engine::Vec2{0, 1}));
    EXPECT_EQ(vertical->getStartSprite()->getPosition(), (engine::Vec2{0, 400}));
    // The order of the children is fixed too: the start cap comes first and the middle piece last.
    EXPECT_EQ(vertical->getChildren()[0], vertical->getStartSprite());
    EXPECT_EQ(vertical->getChildren()[2], vertical->getMiddleSprite());

    // Caps of 5 : 1 on their side across a height of 30: 6 wide each.
    kp::ScaleSprite* horizontal =
        kp::ScaleSprite::create(kFixtures + "cap_300x60.png", kFixtures + "middle_300x10.png", "",
                                kp::ScaleSprite::Direction::Horizontal);
    // The start cap keeps its ratio of 300 : 60, so a height of 30 makes it 30 × 5 = 150 wide.
    // With no end cap the middle takes the remaining 200 − 150 = 50, beginning at x 150.
    horizontal->setContentSize({200, 30});
    EXPECT_EQ(horizontal->getEndSprite(), nullptr) << "a missing cap counts as 0 × 0";
    EXPECT_NEAR(horizontal->getStartSprite()->getContentSize().width, 150, 1e-3);
    EXPECT_NEAR(horizontal->getMiddleSprite()->getContentSize().width, 50, 1e-3);
    EXPECT_NEAR(horizontal->getMiddleSprite()->getPositionX(), 150, 1e-3);

    // Caps may be left out, but without a middle image there is nothing to stretch and create()
    // returns null.
    EXPECT_EQ(kp::ScaleSprite::create("", "no_such_image.png", ""), nullptr);
}

TEST_F(WidgetsTest, AdButtonShowsItsMultipleOnABadgeThatFollowsThePress) {
    AdButton* ad = AdButton::create(6);
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->getBadge()->getString(), "x6");
    ad->setMultiple(2);
    EXPECT_EQ(ad->getBadge()->getString(), "x2");
    EXPECT_EQ(ad->getMultiple(), 2);
    // The badge is placed from the top right corner, 26 in and 24 down, so a new size must move
    // it: here to (135, 45).
    ad->setContentSize({161, 69});
    EXPECT_EQ(ad->getBadge()->getPosition(), (engine::Vec2{161 - 26, 69 - 24}));
    // Being a direct child of the button is what makes the badge take part in the press animation,
    // which works on the button's children.
    EXPECT_EQ(ad->getBadge()->getParent(), ad);
    EXPECT_EQ(ad->getBadge()->getSystemFontName(), "/system/fonts/Roboto-Black.ttf");
}

TEST_F(WidgetsTest, TheSwitchCallsBackOnlyWhenToggled) {
    kp::Switch* toggle = kp::Switch::create("window_setting_switch_off.png", "window_setting_switch_on.png");
    ASSERT_NE(toggle, nullptr);
    toggle->setContentSize({60, 30});
    toggle->setPosition(200, 300);
    scene->addChild(toggle);
    // Neither image is hidden until setOn has chosen a state, so a new switch needs a setOn call
    // before it is shown.
    EXPECT_TRUE(toggle->getOnImage()->isVisible() && toggle->getOffImage()->isVisible()) << "before setOn";
    std::vector<bool> calls;
    toggle->switchDidTap([&](bool on) { calls.push_back(on); });
    // Setting the state from code changes the images but doesn't call back, so a screen can load a
    // saved setting without the change being reported to it as a tap.
    toggle->setOn(true);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(toggle->getOffImage()->isVisible());
    ASSERT_TRUE(screen.tap(screen.find("switchButton")));
    // The callback receives the state after the toggle: the switch was on, so the tap reports
    // false.
    EXPECT_EQ(calls, (std::vector<bool>{false}));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(toggle->getOffImage()->isVisible());
    screen.tapAndMoveAway(screen.find("switchButton"));
    EXPECT_EQ(calls.size(), 1u) << "a touch that ends outside is no tap";
}

TEST_F(WidgetsTest, TheScissorClipsItsChildrenToItsRectangle) {
    kp::Scissor* scissor = kp::Scissor::create();
    scissor->setContentSize({100, 40});
    scissor->setPosition(200, 300);
    scissor->addChild(engine::Sprite::createFromFile("coin.png"));
    scene->addChild(scissor);
    screen.step();
    const auto& commands = screen.drawn().commands();
    int begins = 0;
    for (const auto& command : commands) {
        if (const auto* clip = std::get_if<engine::ClipBeginCommand>(&command)) {
            ++begins;
            // The scissor stands at its centre, so its lower left corner is (200 − 50, 300 − 20) =
            // (150, 280) in world coordinates.
            EXPECT_EQ(clip->worldRect, engine::Rect(150, 280, 100, 40));
        }
    }
    EXPECT_EQ(begins, 1);
    // The clip has to be closed after the child is drawn; left open, it would also cut whatever is
    // drawn after the scissor.
    EXPECT_TRUE(std::holds_alternative<engine::ClipEndCommand>(commands.back()));
}

} // namespace
