// Buttons: state images, zoom on press, sizing flags, titles and the press-state hooks; loading bars.
#include "engine/ui/Button.h"

#include "UiFixture.h"
#include "engine/ui/LoadingBar.h"

#include <string>
#include <vector>

using namespace engine;
using ui_test::UiTest;

namespace {

// Records, in each hook, what the button's own change had already done.
class HookedButton : public Button {
  public:
    // Returns null when init() fails, as for a missing image. On success the reference from new
    // passes to the autorelease pool; on failure nothing else holds the object yet, so it is
    // deleted directly.
    static HookedButton* create(const std::string& normal) {
        auto* b = new HookedButton();
        if (b->init(normal, "", "")) {
            b->autorelease();
            return b;
        }
        delete b;
        return nullptr;
    }
    // One entry for each hook run, in order, so a repeated hook shows up as an extra entry.
    std::vector<std::string> calls;

  protected:
    // The base hook runs first because it applies the zoom; read before it, the scale would still
    // be that of the old state.
    void onPressStateChangedToPressed() override {
        Button::onPressStateChangedToPressed();
        calls.push_back("pressed " + std::to_string(getCurrentImageScale()));
    }
    void onPressStateChangedToNormal() override {
        Button::onPressStateChangedToNormal();
        calls.push_back("normal " + std::to_string(getCurrentImageScale()));
    }
    void onPressStateChangedToDisabled() override {
        Button::onPressStateChangedToDisabled();
        calls.push_back("disabled");
    }
};

// Takes vertex 0 as the lower-left corner and vertex 2 as the opposite one, so it suits only an
// upright, unrotated quad. Positions are in scene coordinates.
Rect drawnRect(const TrianglesCommand& cmd) {
    return {cmd.vertices[0].position, Size(cmd.vertices[2].position.x - cmd.vertices[0].position.x,
                                           cmd.vertices[2].position.y - cmd.vertices[0].position.y)};
}

} // namespace

TEST_F(UiTest, PressZoomsTheNormalImageByTheZoomScaleAndHooksRunAfter) {
    HookedButton* b = HookedButton::create("atlas.png");
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->getZoomScale(), 0.1f);
    b->setPosition(100, 100);
    scene_->addChild(b);
    // Inside the button, which covers x 100 to 164 and y 100 to 132.
    events().touchBegan(1, {120, 110});
    EXPECT_FLOAT_EQ(b->getCurrentImageScale(), 1.1f);
    // Drawn 10 % larger around the button's centre (64 × 32 image, centre (132, 116)).
    Rect r = drawnRect(*draw().triangles()[0]);
    // 64 becomes 70.4 wide, so the left edge moves from 100 to 96.8 and the centre stays at 132.
    // Scaling from the corner would leave the edge at 100.
    EXPECT_FLOAT_EQ(r.size.width, 64 * 1.1f);
    EXPECT_FLOAT_EQ(r.origin.x + r.size.width / 2, 132);
    events().touchEnded(1, {120, 110});
    EXPECT_FLOAT_EQ(b->getCurrentImageScale(), 1);
    b->setEnabled(true); // already enabled: no hook runs again
    b->setBright(true);
    // Only the first of these two calls changes anything, so a single "disabled" is expected.
    b->setEnabled(false);
    b->setEnabled(false);
    // std::to_string writes six decimals, giving "pressed 1.100000" and "normal 1.000000";
    // building the expected text the same way avoids a mismatch in rounding.
    EXPECT_EQ(b->calls, (std::vector<std::string>{"pressed " + std::to_string(1.1f),
                                                  "normal " + std::to_string(1.0f), "disabled"}));
}

TEST_F(UiTest, StateImagesSwapAndAnyMayBeAbsent) {
    // small.png serves as both the pressed and the disabled image.
    Button* b = Button::create("atlas.png", "small.png", "small.png");
    ASSERT_NE(b, nullptr);
    scene_->addChild(b);
    // Kept as a pointer so that later checks can tell the very same sprite is shown again, not
    // merely an equal one.
    Sprite* normal = b->getCurrentImage();
    events().touchBegan(1, {10, 10});
    EXPECT_NE(b->getCurrentImage(), normal);
    EXPECT_FLOAT_EQ(b->getCurrentImageScale(), 1); // a pressed image replaces the zoom
    events().touchEnded(1, {10, 10});
    EXPECT_EQ(b->getCurrentImage(), normal);
    // Switches to the disabled image while the button goes on accepting input.
    b->setBright(false);
    EXPECT_NE(b->getCurrentImage(), normal);
    EXPECT_TRUE(b->isEnabled()); // bright is the look only
    b->setBright(true);

    Button* blank = Button::create();
    scene_->addChild(blank);
    EXPECT_EQ(blank->getCurrentImage(), nullptr);
    EXPECT_EQ(draw().triangles().size(), 1u); // only b's image; the blank draws nothing
    EXPECT_EQ(Button::create("no_such.png"), nullptr);
    // A failed load returns false and leaves the image already in place, which the next check
    // confirms.
    EXPECT_FALSE(b->loadTextureNormal("no_such.png"));
    EXPECT_EQ(b->getCurrentImage(), normal);
    // The images are not children: only what a caller adds is.
    EXPECT_TRUE(b->getChildren().empty());
}

TEST_F(UiTest, ASubclassInitMayBuildOnTheImageInitialiser) {
    // Its own init() calls the image initialiser, which must not call back into it.
    class ImageButton : public Button {
      public:
        // Declaring init() here hides the other init overloads, so the three-argument one needs
        // its class name. If that one called the virtual init() in turn, the two would recurse
        // without end.
        bool init() override { return Button::init("atlas.png", "", ""); }
    };
    ImageButton* b = createObject<ImageButton>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->hasNormalImage());
    EXPECT_EQ(b->getContentSize(), Size(64, 32));
}

TEST_F(UiTest, SizingFollowsContentAdaptationUnifiedSizeAndLayoutComponent) {
    // One combination of the three switches that decide whether a newly loaded image may replace
    // the button's size.
    struct Case {
        const char* what;
        bool adapt, unified, layout;
        Size afterReload; // given 100 × 40, then the normal image changes to small.png (16 × 24)
    };
    const Case cases[] = {
        {"adapting follows its image", true, false, false, {16, 24}},
        {"not adapting keeps the size it was given", false, false, false, {100, 40}},
        {"unified size keeps the given size", true, true, false, {100, 40}},
        {"layout component keeps the given size", true, false, true, {100, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Button* b = Button::create();
        // The switches are set before the first image loads, so they already govern that load.
        b->setContentAdaptation(c.adapt);
        b->setUnifiedSizeEnabled(c.unified);
        b->setLayoutComponentEnabled(c.layout);
        ASSERT_TRUE(b->loadTextureNormal("atlas.png"));
        // With no size given yet, an adapting button takes the image's size even when the unified
        // or layout switch is on; those two protect only a given size.
        EXPECT_EQ(b->getContentSize(), c.adapt ? Size(64, 32) : Size(0, 0));
        b->setContentSize({100, 40});
        EXPECT_EQ(b->getContentSize(), Size(100, 40));
        // The second load separates the cases: only plain adaptation drops 100 × 40 for 16 × 24.
        ASSERT_TRUE(b->loadTextureNormal("small.png"));
        EXPECT_EQ(b->getContentSize(), c.afterReload);
    }
}

TEST_F(UiTest, GivenSizeStretchesTheImagesUnifiedOrInProportion) {
    Button* unified = Button::create("atlas.png", "small.png");
    unified->setUnifiedSizeEnabled(true);
    // Twice the 64 × 32 normal image in both directions, which gives the factor 2 used below.
    unified->setContentSize({128, 64});
    scene_->addChild(unified);
    Button* proportional = Button::create("atlas.png", "small.png");
    proportional->setContentSize({128, 64});
    // Moved up so that the buttons do not overlap and each can be touched separately.
    proportional->setPosition(0, 200);
    scene_->addChild(proportional);

    EXPECT_EQ(drawnRect(*draw().triangles()[0]).size, Size(128, 64));
    events().touchBegan(1, {10, 10});
    // Two touch ids hold both buttons down at once, so one draw shows both pressed images.
    events().touchBegan(2, {10, 210});
    // The commands come in the order the buttons were added: unified first, then proportional.
    auto tris = draw().triangles();
    EXPECT_EQ(drawnRect(*tris[0]).size, Size(128, 64)); // pressed image at the button's size
    EXPECT_EQ(drawnRect(*tris[1]).size, Size(32, 48));  // 16 × 24 stretched as the normal one is (× 2)
}

TEST_F(UiTest, TitleIsDrawnCentredAboveTheImageAndTintedByTheButton) {
    Button* b = Button::create("atlas.png");
    b->setTitleText("OK");
    b->setTitleColor({255, 0, 0});
    b->setTitleFontSize(20);
    b->setOpacity(0);
    scene_->addChild(b);
    EXPECT_EQ(b->getTitleText(), "OK");
    EXPECT_EQ(b->getTitleColor(), Color3B({255, 0, 0}));
    EXPECT_FLOAT_EQ(b->getTitleFontSize(), 20);
    Label* title = b->getTitleRenderer();
    ASSERT_NE(title, nullptr);
    // The middle of the 64 × 32 button. After the resize to 100 × 50 the title has to move to (50,
    // 25).
    EXPECT_EQ(title->getPosition(), Vec2(32, 16));
    auto tris = draw().triangles();
    // Even at opacity 0 both commands are issued, the image before the title so that the title
    // lies on top.
    ASSERT_EQ(tris.size(), 2u);
    EXPECT_EQ(tris[1]->texture, title->getTexture());
    // Opacity 0 (an unselected selection frame) hides the image and the title.
    EXPECT_EQ(tris[0]->vertices[0].color.a, 0);
    EXPECT_EQ(tris[1]->vertices[0].color.a, 0);
    b->setContentSize({100, 50});
    EXPECT_EQ(title->getPosition(), Vec2(50, 25));
}

TEST_F(UiTest, LoadingBarShowsItsImageUpToThePercent) {
    LoadingBar* bar = LoadingBar::create("atlas.png");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), Size(64, 32));
    EXPECT_FLOAT_EQ(bar->getPercent(), 0);
    bar->setAnchorPoint({0, 0});
    scene_->addChild(bar);
    // At 0 percent no command is issued at all, not even an empty quad.
    EXPECT_TRUE(draw().triangles().empty());

    // Turned off before sizing, so that the later loadTexture() cannot replace 200 × 10 with the
    // image's size.
    bar->setContentAdaptation(false);
    bar->setContentSize({200, 10});
    bar->setPercent(25);
    auto tris = draw().triangles();
    ASSERT_EQ(tris.size(), 1u);
    // 25 percent of 200 is 50 points, measured from the left end.
    EXPECT_EQ(drawnRect(*tris[0]), Rect(0, 0, 50, 10));
    // Vertex 1 is the lower-right corner. Its horizontal texture coordinate stops at 0.25, so the
    // bar cuts the image off and does not squeeze the whole of it into 50 points.
    EXPECT_EQ(tris[0]->vertices[1].texCoord, Vec2(0.25f, 1));
    bar->setDirection(LoadingBar::Direction::Right);
    // Filling from the right keeps the right end fixed: 200 - 50 puts the left edge at 150.
    EXPECT_EQ(drawnRect(*draw().triangles()[0]), Rect(150, 0, 50, 10));
    EXPECT_TRUE(bar->loadTexture("small.png"));
    EXPECT_EQ(bar->getContentSize(), Size(200, 10)); // not adapting: keeps its size

    // Values outside 0 to 100 are clamped. NaN fails every comparison, so an ordinary clamp could
    // let it through; it has to end as 0.
    for (auto [in, out] : {std::pair{-5.f, 0.f}, {150.f, 100.f}, {std::nanf(""), 0.f}, {62.5f, 62.5f}}) {
        bar->setPercent(in);
        EXPECT_FLOAT_EQ(bar->getPercent(), out);
    }
    EXPECT_EQ(LoadingBar::create("no_such.png"), nullptr);
    EXPECT_FALSE(bar->loadTexture("no_such.png"));
}

TEST_F(UiTest, ADisabledButtonWithoutADisabledImageIsDrawnDimmedChildrenIncluded) {
    Button* b = Button::create("atlas.png");
    ASSERT_NE(b, nullptr);
    b->setColor({255, 200, 100});
    Sprite* icon = Sprite::createFromFile("small.png");
    ASSERT_NE(icon, nullptr);
    b->addChild(icon);
    scene_->addChild(b);
    // Draws afresh at each call, so it reflects the current state. Entry 0 is the button's image
    // and entry 1 the child icon.
    const auto colours = [this] {
        std::vector<Color4B> out;
        for (const TrianglesCommand* t : draw().triangles()) {
            out.push_back(t->vertices[0].color);
        }
        return out;
    };
    ASSERT_EQ(colours().size(), 2u);
    EXPECT_EQ(colours()[0], (Color4B{255, 200, 100, 255}));
    EXPECT_EQ(colours()[1], (Color4B{255, 255, 255, 255})) << "a child is not tinted unless cascaded";

    b->setEnabled(false);
    EXPECT_TRUE(b->isDimmed());
    // Each channel is halved, rounding up: 255 to 128, 200 to 100, 100 to 50. Alpha stays whole.
    EXPECT_EQ(colours()[0], (Color4B{128, 100, 50, 255}));
    EXPECT_EQ(colours()[1], (Color4B{128, 100, 50, 255})) << "the child takes the button's dimmed colour";
    b->setEnabled(true);
    EXPECT_FALSE(b->isDimmed());
    // The caller's own colour and cascade setting must survive the dimming; otherwise enabling the
    // button would leave it dark or its child tinted.
    EXPECT_EQ(b->getColor(), (Color3B{255, 200, 100}));
    EXPECT_FALSE(b->isCascadeColor());
    EXPECT_EQ(colours()[1], (Color4B{255, 255, 255, 255}));

    // A disabled image of its own is the disabled look: nothing is dimmed.
    Button* own = Button::create("atlas.png", "", "small.png");
    ASSERT_NE(own, nullptr);
    own->setEnabled(false);
    EXPECT_FALSE(own->isDimmed());
}
