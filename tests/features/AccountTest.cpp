// The account windows on screen: the sound switch saving mute and switching the audio engine at once,
// feedback (empty refused, blanks sent, "Done" over the scene, a failure keeping the text), the rating
// stars (low ones leading to feedback, high ones to the store page and a saved rating), and the
// profile (the name rules, the edit button, copy, the version and the account picture).
#include "FeatureFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBox.h"
#include "engine/ui/TextField.h"
#include "features/account/FeedbackWindow.h"
#include "features/account/ProfileWindow.h"
#include "features/account/RateWindow.h"
#include "features/account/SettingWindow.h"
#include "kit/Button.h"
#include "kit/Layer.h"
#include "kit/Switch.h"
#include "model/User.h"

namespace {

using feature_test::Platform;

// Each test raises a window over a running scene, drives it with simulated taps and typing, and
// then reads the outcome from the window's getters, the drawn text, the Store and User singletons
// or the development server's database. Windows take their starting state from Store and User when
// they are created, so a test sets those fields before it calls show(). Closing a window takes it
// out of the container, so a test that reads one afterwards holds it in a RefPtr.
class AccountTest : public feature_test::FeatureFixture {
  protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        screen.runScene();
    }
    // The audio engine and the Server are shared instances that outlast a test. An assertion that
    // stops the sound test after its first tap would leave audio off, and the failed-feedback test
    // installs its own transport, so both are reset here before the base fixture is torn down.
    void TearDown() override {
        engine::AudioEngine::shared().setEnabled(true);
        Server::getServer()->setTransportForTesting(nullptr);
        FeatureFixture::TearDown();
    }
    // Works for any window with a static create(). The single frame lets the window be drawn
    // before a test taps it or asks wasDrawn. The returned pointer does not own the window.
    template <class W> W* show() {
        W* window = W::create();
        ContainerScene::showNode(window);
        screen.step();
        return window;
    }
    // Rows come back in the order they were inserted, so comparing the whole vector checks the
    // text and also that nothing was stored twice.
    std::vector<std::string> storedFeedback() {
        return screen.server()->withDatabase([](devserver::Database& db) {
            std::vector<std::string> texts;
            for (const auto& row : db.rows("SELECT text FROM feedback ORDER BY rowid")) {
                texts.push_back(row.text(0));
            }
            return texts;
        });
    }
    // Each visible star adds 1, as a bool converts to 0 or 1. This gives only the number of lit
    // stars, not which ones they are.
    int litStars(const engine::RefPtr<RateWindow>& window) {
        int lit = 0;
        for (int i = 0; i < RateWindow::kStars; ++i) {
            lit += window->getLitStar(i)->isVisible();
        }
        return lit;
    }
};

TEST_F(AccountTest, TheSoundSwitchSavesMuteAndSilencesTheAudioEngineAtOnce) {
    // Set before the window is created, because the switch takes its starting position from this
    // flag.
    Store::getStore()->mute = false;
    SettingWindow* window = show<SettingWindow>();
    kp::Switch* sound = window->getSoundSwitch();
    EXPECT_TRUE(sound->isOn());
    // The switch and the icon share one height, 273 - 101 = 172, and the switch sits at x = 312 -
    // 35 = 277.
    EXPECT_EQ(sound->getPosition(), (engine::Vec2{312 - 35, 273 - 101}));
    EXPECT_EQ(window->getSoundIcon()->getPosition(), (engine::Vec2{48, 273 - 101}));
    EXPECT_EQ(window->getFeedbackButton()->getPosition(), (engine::Vec2{93.5f, 68.5f}));
    EXPECT_EQ(window->getRateButton()->getPosition(), (engine::Vec2{218.5f, 68.5f}));
    EXPECT_TRUE(screen.wasDrawn("Sound"));

    ASSERT_TRUE(screen.tap(sound));
    EXPECT_FALSE(sound->isOn());
    EXPECT_FALSE(engine::AudioEngine::shared().isEnabled());
    // Overwriting the field first makes the next check meaningful: the true seen after load() can
    // then only come from the saved settings, not from the value the tap left in memory.
    Store::getStore()->mute = false;
    Store::getStore()->load();
    EXPECT_TRUE(Store::getStore()->mute) << "written to the settings store";

    ASSERT_TRUE(screen.tap(sound));
    EXPECT_TRUE(engine::AudioEngine::shared().isEnabled());
    EXPECT_FALSE(Store::getStore()->mute);
    ContainerScene::dismiss();
    Store::getStore()->mute = true;
    EXPECT_FALSE(show<SettingWindow>()->getSoundSwitch()->isOn()) << "a muted player sees the switch off";
}

TEST_F(AccountTest, SettingsOpensFeedbackAndRatingOnTopOfItself) {
    SettingWindow* settings = show<SettingWindow>();
    ASSERT_TRUE(screen.tap(settings->getFeedbackButton()));
    EXPECT_NE(dynamic_cast<FeedbackWindow*>(top()), nullptr);
    // Two subnodes mean the settings window is still underneath, so dismissing feedback brings it
    // back within reach for the rating tap.
    EXPECT_EQ(container()->getSubnodesCount(), 2u);
    EXPECT_TRUE(screen.waitForEvent("settings_system_feedback_click"));
    ContainerScene::dismiss();
    ASSERT_TRUE(screen.tap(settings->getRateButton()));
    EXPECT_NE(dynamic_cast<RateWindow*>(top()), nullptr);
    EXPECT_TRUE(screen.waitForEvent("settings_system_rate_click"));
}

TEST_F(AccountTest, FeedbackOfBlanksIsSentAndAnEmptyBoxIsRefused) {
    engine::RefPtr<FeedbackWindow> window(show<FeedbackWindow>());
    EXPECT_EQ(window->getTextBox()->getContentSize(), (engine::Size{267, 174}));
    ASSERT_TRUE(screen.tap(window->getSubmitButton()));
    screen.step();
    EXPECT_TRUE(screen.wasDrawn(FeedbackWindow::kEmptyText));
    // A refusal must not leave the button in its sending state, or the player could not submit
    // after typing something.
    EXPECT_TRUE(window->getSubmitButton()->isEnabled());

    ASSERT_TRUE(screen.tap(window->getTextBox()));
    // Three blanks count as text: the window neither trims them nor treats the box as empty.
    screen.type("   ");
    ASSERT_TRUE(screen.tap(window->getSubmitButton()));
    EXPECT_FALSE(window->getSubmitButton()->isEnabled()) << "sending";
    // The results of the repeated taps are not asserted, because what matters is that only one row
    // is stored in the end.
    screen.tap(window->getSubmitButton()); // a double tap: the same frame, then 50 ms later
    screen.step(3);
    screen.tap(window->getSubmitButton());
    // The window closing itself is the sign of success. The RefPtr keeps it valid while
    // isRunning() is polled after it has left the container.
    ASSERT_TRUE(screen.waitUntil([&] { return !window->isRunning(); }));
    screen.step();
    EXPECT_TRUE(screen.wasDrawn(FeedbackWindow::kSentText)) << "over the scene, after the window went";
    // A single element shows two things at once: the blanks arrived untrimmed, and three taps on
    // submit while the text was in the box sent it once.
    EXPECT_EQ(storedFeedback(), std::vector<std::string>{"   "});
    EXPECT_TRUE(screen.waitForEvent("settings_system_feedback_submit_click"));
}

TEST_F(AccountTest, ASentFeedbackClosesItselfNotWhatWasRaisedOverItMeanwhile) {
    engine::RefPtr<FeedbackWindow> window(show<FeedbackWindow>());
    window->getTextBox()->setText("More fruit");
    ASSERT_TRUE(screen.tap(window->getSubmitButton()));
    // Raised before the answer arrives (answers come back on a later frame).
    engine::RefPtr<SettingWindow> over(SettingWindow::create());
    ContainerScene::showNode(over.get());
    ASSERT_TRUE(screen.waitUntil([&] { return !window->isRunning(); }));
    // If the answer dismissed whatever was on top, the settings window would vanish and the
    // feedback window would stay. The feedback window has to remove itself by identity, leaving
    // one subnode.
    EXPECT_EQ(top(), over.get());
    EXPECT_TRUE(over->isRunning());
    EXPECT_EQ(container()->getSubnodesCount(), 1u);
    EXPECT_EQ(storedFeedback(), std::vector<std::string>{"More fruit"});
}

TEST_F(AccountTest, AFailedFeedbackKeepsTheWindowAndItsText) {
    FeedbackWindow* window = show<FeedbackWindow>();
    window->getTextBox()->setText("The wheel is great");
    // The replacement transport reports failure with an empty body as soon as it is called, so
    // nothing reaches the development server.
    Server::getServer()->setTransportForTesting(
        [](const Server::OutgoingRequest&, Server::TransportDone done) { done(false, 0, ""); });
    ASSERT_TRUE(screen.tap(window->getSubmitButton()));
    // The button becoming enabled again is the signal that the failure was handled, as the window
    // itself stays open.
    ASSERT_TRUE(screen.waitUntil([&] { return window->getSubmitButton()->isEnabled(); }));
    screen.step();
    EXPECT_TRUE(screen.wasDrawn("Error, please try again."));
    EXPECT_TRUE(window->isRunning());
    EXPECT_EQ(window->getTextBox()->getText(), "The wheel is great");
}

TEST_F(AccountTest, TheThirdStarLeadsToFeedbackAndTheFourthRecordsFourThatAReopenedWindowShows) {
    // The stars are 54.75 apart and centred on x = 156, for example 101.25 + 54.75 = 156. Their
    // shared height is 169 / 2 - 30 = 54.5.
    constexpr float kStarX[] = {46.5f, 101.25f, 156, 210.75f, 265.5f};
    Store::getStore()->rate = 0;
    engine::RefPtr<RateWindow> window(show<RateWindow>());
    for (int i = 0; i < RateWindow::kStars; ++i) {
        EXPECT_FLOAT_EQ(window->getStarButton(i)->getPositionX(), kStarX[i]);
        EXPECT_FLOAT_EQ(window->getStarButton(i)->getPositionY(), 169.0f / 2 - 30);
        // Lit stars are tagged consecutively from kOnTag, so star i must be found under kOnTag +
        // i.
        EXPECT_EQ(screen.findByTag(RateWindow::kOnTag + i), window->getLitStar(i));
    }
    EXPECT_EQ(litStars(window), 0);
    // The names count from zero, so rateStar2 is the third star and lights stars 0 to 2.
    ASSERT_TRUE(screen.tap(screen.find("rateStar2")));
    EXPECT_EQ(litStars(window), 3);
    EXPECT_FALSE(window->isRunning());
    EXPECT_NE(dynamic_cast<FeedbackWindow*>(top()), nullptr);
    // One subnode: feedback takes the place of the rating window, unlike in settings, where it is
    // stacked on top.
    EXPECT_EQ(container()->getSubnodesCount(), 1u);
    // A low rating is not recorded, so the window opened next starts from 0 again.
    EXPECT_EQ(Store::getStore()->rate, 0);
    ContainerScene::dismiss();

    window = show<RateWindow>();
    // Empties the recorded platform calls, so that the check after the tap sees only what the
    // fourth star caused.
    Platform::takeCalls();
    ASSERT_TRUE(screen.tap(screen.find("rateStar3")));
    EXPECT_EQ(platformCalls(), "goApplicationMarket ");
    EXPECT_TRUE(window->isRunning());
    EXPECT_EQ(litStars(window), 4);
    EXPECT_EQ(Store::getStore()->rate, 4);
    ContainerScene::dismiss();

    // Saved at once: a fresh read of the settings store (as after a quit) still has it.
    Store::getStore()->rate = 0;
    Store::getStore()->load();
    EXPECT_EQ(Store::getStore()->rate, 4);
    // The window is created after the load, so its four lit stars come from the stored rating and
    // not from an earlier tap.
    EXPECT_EQ(litStars(engine::RefPtr<RateWindow>(show<RateWindow>())), 4);
}

TEST_F(AccountTest, TheProfileNameIsTheNicknameElseTheSignInName) {
    struct Case {
        const char* nickname;
        const char* name;
        const char* shown;
    };
    // The three cases cover the order of choice: a nickname wins over the sign-in name, an empty
    // nickname falls back to it, and with both empty the field shows nothing.
    for (const Case& c :
         {Case{"Slicer", "Ana Lima", "Slicer"}, Case{"", "Ana Lima", "Ana Lima"}, Case{"", "", ""}}) {
        Store::getStore()->nickname = c.nickname;
        User::getUser()->name = c.name;
        ProfileWindow* window = show<ProfileWindow>();
        EXPECT_EQ(window->getNameField()->getText(), c.shown) << c.nickname << "|" << c.name;
        EXPECT_FALSE(window->getNameField()->isEnabled());
        ContainerScene::dismiss();
    }
}

TEST_F(AccountTest, EditingTheNameStoresNothingAndCopyWorksWithAnEmptyCode) {
    Store::getStore()->nickname = "";
    User::getUser()->name = "Ana Lima";
    User::getUser()->invitationCode = "";
    ProfileWindow* window = show<ProfileWindow>();
    EXPECT_EQ(window->getNameField()->getPosition(), (engine::Vec2{130, 315 - 119.5f}));
    // The underline lies 20 below the name field: 315 - 119.5 = 195.5 against 315 - 139.5 = 175.5.
    EXPECT_EQ(window->getUnderline()->getPosition(), (engine::Vec2{122, 315 - 139.5f}));
    EXPECT_EQ(window->getUnderline()->getContentSize(), (engine::Size{151, 3}));
    EXPECT_EQ(window->getVersionLabel()->getString(), "Release 2.3.4");
    EXPECT_TRUE(screen.wasDrawn("My Code") && screen.wasDrawn("Version"));

    ASSERT_TRUE(screen.tap(screen.find(ProfileWindow::kEditButtonName)));
    // The field starts disabled, so the edit button has to be tapped before the field can take the
    // typing below.
    ASSERT_TRUE(window->getNameField()->isEnabled());
    ASSERT_TRUE(screen.tap(window->getNameField()));
    screen.type("!");
    EXPECT_EQ(window->getNameField()->getText(), "Ana Lima!");
    // Typing changes only the field's own text. Both sources of the shown name keep their values,
    // which is why a new window shows the name without the "!".
    EXPECT_TRUE(Store::getStore()->nickname.empty());
    EXPECT_EQ(User::getUser()->name, "Ana Lima");

    Platform::takeCalls();
    ASSERT_TRUE(screen.tap(screen.find(ProfileWindow::kCopyButtonName)));
    // The copy request goes to the platform even though the invitation code is empty, and the
    // player still sees the confirmation.
    EXPECT_EQ(platformCalls(), "copyText ");
    screen.step();
    EXPECT_TRUE(screen.wasDrawn("Copied"));
    ContainerScene::dismiss();
    EXPECT_EQ(show<ProfileWindow>()->getNameField()->getText(), "Ana Lima") << "the stored name again";
}

TEST_F(AccountTest, ALongNameIsClippedBeforeTheEditButtonAndStaysSoWhileTyping) {
    Store::getStore()->nickname = "Maximiliana Bartholomew-Featherstonehaugh";
    ProfileWindow* window = show<ProfileWindow>();
    engine::TextField* name = window->getNameField();
    engine::Node* edit = screen.find(ProfileWindow::kEditButtonName);
    ASSERT_NE(edit, nullptr);
    // Converts the node's local right edge to world space, so nodes with different parents can be
    // compared on one axis.
    const auto rightOf = [](const engine::Node* n) {
        return n->convertToWorldSpace({n->getContentSize().width, 0}).x;
    };
    const float editLeft = edit->convertToWorldSpace({0, 0}).x;
    // The field may reach at most kNameGap short of the edit button. The extra 0.01 absorbs float
    // rounding.
    EXPECT_LE(rightOf(name), editLeft - ProfileWindow::kNameGap + 0.01f);
    EXPECT_EQ(name->getText(), "Maximiliana Bartholomew-Featherstonehaugh") << "clipped, not changed";

    ASSERT_TRUE(screen.tap(edit));
    ASSERT_TRUE(screen.tap(name));
    screen.type(" the Third");
    // Typing makes the text longer, so the width limit has to be applied again on each change and
    // not just when the window is built.
    EXPECT_LE(rightOf(name), editLeft - ProfileWindow::kNameGap + 0.01f);

    // A short name keeps fitting its text.
    ContainerScene::dismiss();
    Store::getStore()->nickname = "Ana";
    ProfileWindow* small = show<ProfileWindow>();
    // editLeft still holds the first window's value, as a plain number that does not depend on
    // that closed window. Ending more than 20 before it shows the field shrinks to a short name
    // instead of keeping the clipped width.
    EXPECT_LT(rightOf(small->getNameField()), editLeft - 20);
}

TEST_F(AccountTest, TheAccountPictureIsSqueezedIntoItsSquareAndDroppedWhenTheWindowCloses) {
    // Textures are compared by pointer below, which relies on the same image file giving the same
    // texture object each time.
    engine::Texture* fallback = engine::Sprite::createFromFile("window_profile_avatar.png")->getTexture();
    // The development server's tall promotion picture stands in for a picture that is not square.
    User::getUser()->avatar = screen.server()->apiBaseUrl() + "/static/promo/promotional.png";
    ProfileWindow* window = show<ProfileWindow>();
    ASSERT_TRUE(screen.waitUntil([&] { return window->getAvatar()->getTexture() != fallback; }));
    const engine::Size image = window->getAvatar()->getImageSize();
    EXPECT_NEAR(image.width / image.height, 275.0f / 360, 0.01) << "the picture's own shape";
    // getImageSize() keeps the picture's own proportions, about 0.76 wide to 1 high, while the
    // content size is forced to 69 by 69.
    EXPECT_EQ(window->getAvatar()->getContentSize(), (engine::Size{69, 69}));
    ContainerScene::dismiss();

    // Closed while the picture downloads: the picture is dropped, nothing else changes.
    User::getUser()->avatar = screen.server()->apiBaseUrl() + "/static/avatar.png";
    // No frame is stepped between showing and dismissing, so the download finishes after the
    // window has closed. The RefPtr keeps the window alive so that its avatar can still be
    // inspected.
    engine::RefPtr<ProfileWindow> closed(ProfileWindow::create());
    ContainerScene::showNode(closed.get());
    ContainerScene::dismiss();
    const std::string cached = Server::getServer()->getLoaclStoreImagePath(User::getUser()->avatar);
    // The closed window gives no signal to wait for, so the test watches for the cached file, then
    // steps two frames to let a late callback run before checking the picture.
    ASSERT_TRUE(screen.waitUntil([&] { return engine::FileUtils::shared().isFileExist(cached); }));
    screen.step(2);
    EXPECT_EQ(closed->getAvatar()->getTexture(), fallback);
    EXPECT_FALSE(container()->isShowing());
}

} // namespace
