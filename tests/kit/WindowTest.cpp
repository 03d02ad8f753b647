// The window base: its panel, title fonts and close button placement, and its close rules.
#include "kit/Window.h"

#include "ScreenDriver.h"
#include "engine/graphics/Label.h"
#include "engine/ui/Button.h"
#include "kit/ModalWindow.h"
#include "kit/ScaleSprite.h"
#include "modal/Container.h"
#include "scene/ContainerScene.h"

#include <gtest/gtest.h>

namespace {

// A window shown through the container closes through it.
class ContainedWindow : public ModalWindow {
  public:
    static ContainedWindow* create() { return engine::createObject<ContainedWindow>(); }
    using ModalWindow::init;
    // The qualified call goes straight to Window's init and isn't dispatched virtually, so it
    // can't come back into this override.
    bool init() override { return Window::init({312, 200}, "Contained", false); }
};

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override { scene = screen.runScene(); }
    screen_test::ScreenDriver screen;
    ContainerScene* scene = nullptr;
};

TEST_F(WindowTest, PanelTitleAndCloseButtonStandWhereTheyShould) {
    Window* window = Window::create({312, 353}, "Gift Record");
    ASSERT_NE(window, nullptr);
    ContainerScene::showNode(window);
    kp::ScaleSprite* panel = window->getBackground();
    EXPECT_EQ(panel->getContentSize(), (engine::Size{312, 353}));
    EXPECT_EQ(panel->getPosition(), (engine::Vec2{375 / 2.0f, 812 / 2.0f}));
    engine::Button* close = window->getCloseButton();
    EXPECT_EQ(close->getContentSize(), (engine::Size{44, 44}));
    EXPECT_EQ(close->getAnchorPoint(), (engine::Vec2{1, 0}));
    // The panel's right edge is 187.5 + 156 = 343.5 and its top edge 406 + 176.5 = 582.5. The
    // button's lower right corner sits 24 inside the one and 3 below the other, at (319.5, 579.5),
    // so most of its 44 of height rises above the panel.
    EXPECT_EQ(close->getPosition(), (engine::Vec2{187.5f + 156 - 24, 406 + 176.5f - 3}));
    // A child of the window and not of the panel, which is why its position is in window
    // coordinates while the title's, below, counts from the panel's corner.
    EXPECT_EQ(close->getParent(), window);
    engine::Label* title = window->getTitleLabel();
    EXPECT_EQ(title->getParent(), panel);
    EXPECT_EQ(title->getPosition(), (engine::Vec2{156, 353 - 22}));
    EXPECT_EQ(title->getFontKind(), engine::Label::FontKind::Ttf);
    EXPECT_EQ(title->getFontName(), "Arial Rounded MT Bold.ttf");
    EXPECT_FLOAT_EQ(title->getFontSize(), 24);

    // The third argument selects the system font. The title is too long on purpose, to show that
    // it stays on one line.
    Window* system = Window::create({312, 353}, "A title much longer than the panel it stands on", true);
    EXPECT_EQ(system->getTitleLabel()->getFontKind(), engine::Label::FontKind::System);
    EXPECT_EQ(system->getTitleLabel()->getSystemFontName(), "/system/fonts/Roboto-Black.ttf");
    EXPECT_EQ(system->getTitleLabel()->getLineCount(), 1u) << "not wrapped";
}

TEST_F(WindowTest, TheBaseCloseLeavesTheParentButTheContainerKeepsItsEntry) {
    Window* window = Window::create({312, 200}, "Plain");
    ContainerScene::showNode(window);
    ASSERT_TRUE(screen.tap(screen.find("closeButton")));
    EXPECT_EQ(window->getParent(), nullptr);
    // The base class only removes the window from its parent. The container still counts it, so it
    // would go on as if a window were open.
    EXPECT_EQ(scene->getContainerNode()->getSubnodesCount(), 1u)
        << "why subclasses close through the container";
}

TEST_F(WindowTest, AShownSubclassClosesThroughTheContainer) {
    ContainedWindow* window = ContainedWindow::create();
    ContainerScene::showNode(window);
    ASSERT_TRUE(screen.tap(screen.find("closeButton")));
    EXPECT_FALSE(scene->getContainerNode()->isShowing());
}

TEST_F(WindowTest, NeitherTheDimmedAreaNorADragOffTheCloseButtonCloses) {
    ContainedWindow* window = ContainedWindow::create();
    ContainerScene::showNode(window);
    // The panel is 200 high around y 406 and so covers 306 to 506; a tap at y 20 is well clear of
    // it.
    screen.tapAt({20, 20}); // the dimmed area below the panel
    // The touch starts on the button but is lifted far to the lower left, so it doesn't count as a
    // tap.
    ASSERT_TRUE(screen.tapAndMoveAway(screen.find("closeButton"), {-150, -200}));
    EXPECT_TRUE(window->isRunning());
    EXPECT_EQ(scene->getContainerNode()->getSubnodesCount(), 1u);
}

} // namespace
