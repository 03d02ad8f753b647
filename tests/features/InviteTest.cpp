// The invitation screens against the development server: the scene with and without an inviter, a
// friend's code accepted (both sides paid, inviterUid saved, the congratulation window, the next visit
// without the form) or refused (the server's message), one request for two quick taps, sharing, the
// friends list paging, and the invitation prompt.
#include "FeatureFixture.h"
#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "features/exchange/CongratulationWindow.h"
#include "features/invite/FriendsWindow.h"
#include "features/invite/InviteScene.h"
#include "features/invite/InviteWindow.h"
#include "features/invite/InviteeWidget.h"
#include "kit/Button.h"
#include "kit/ScaleSprite.h"
#include "model/Player.h"
#include "model/User.h"
#include "scene/Navigator.h"

namespace {

using feature_test::Platform;
using For = CongratulationWindow::For;

// Adds a Home route to the shared fixture that only counts its calls. Going home therefore leaves
// the invitation scene running, and a test can go on using it afterwards.
class InviteTest : public feature_test::FeatureFixture {
  protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        // The navigator is one shared instance, so routes set elsewhere are dropped before this
        // one is added.
        Navigator::getInstance().clear();
        Navigator::getInstance().setRoute(Navigator::Destination::Home, [this] { ++wentHome; });
    }
    void TearDown() override {
        // The Home route captures this fixture, so it has to go before the fixture does. A route
        // left behind would write to a destroyed counter.
        Navigator::getInstance().clear();
        FeatureFixture::TearDown();
    }
    // Builds the scene and makes it the running one. Whether it has a form is settled at creation
    // from the user's inviterUid, so a test sets that value before calling this.
    InviteScene* visit() {
        InviteScene* scene = InviteScene::create();
        screen.runScene(scene);
        return scene;
    }
    // The tap gives the field the focus that typing needs. A failed ASSERT leaves only this
    // helper, not the calling test, which would then go on with no code entered.
    void typeCode(engine::Node* field, const std::string& code) {
        ASSERT_TRUE(screen.tap(field));
        screen.type(code);
    }
    // Null both when nothing is shown and when the top node is of another kind, so it can serve as
    // the condition of a wait.
    CongratulationWindow* congratulation() const { return dynamic_cast<CongratulationWindow*>(top()); }

    int wentHome = 0;
};

// The limit is the length, not whether the inviter is set: "A" still gets the form, while "AB" is
// the shortest value that removes it.
TEST_F(InviteTest, TheFormShowsUntilTheInviterHasTwoCharacters) {
    struct Case {
        const char* inviter;
        bool form;
    };
    for (const Case& c : {Case{"", true}, Case{"A", true}, Case{"AB", false}, Case{"ABCD234", false}}) {
        User::getUser()->inviterUid = c.inviter;
        InviteScene* scene = visit();
        EXPECT_EQ(scene->getCodeField() != nullptr, c.form) << c.inviter;
        EXPECT_EQ(scene->getFormPanel() != nullptr, c.form) << c.inviter;
        // Rows: 84, 25, 90, 25, the panels, and 200 below the form.
        EXPECT_EQ(scene->getPage()->getItems().size(), c.form ? 6u : 5u) << c.inviter;
        // Unlike the field and the form panel, this panel exists in both layouts, but it is 182
        // high above the form and 200 high without it.
        kp::ScaleSprite* panel = scene->getCodePanel();
        EXPECT_EQ(panel->getContentSize(), (engine::Size{312, c.form ? 182.0f : 200.0f})) << c.inviter;
        EXPECT_EQ(panel->getEndSprite() != nullptr, !c.form) << "the bottom cap only with an inviter";
        EXPECT_EQ(scene->getShareButton()->getPosition(), (engine::Vec2{156, c.form ? 4.0f : 21.0f}));
        screen.step();
        EXPECT_EQ(screen.wasDrawn("Enter the invitation code"), c.form) << c.inviter;
        EXPECT_TRUE(screen.wasDrawn("Invitation Code"));
        EXPECT_EQ(scene->getCodeLabel()->getString(), User::getUser()->invitationCode);
    }
}

// The page takes the full visible width and all but 113 of the height. The amounts come from the
// store as the fixture filled it: 100 for inviting a friend, 50 for entering a code.
TEST_F(InviteTest, TheSceneFillsTheVisibleAreaAboveTheFriendsButton) {
    InviteScene* scene = visit();
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    EXPECT_EQ(scene->getFriendsButton()->getContentSize(), (engine::Size{134, 33}));
    EXPECT_FLOAT_EQ(scene->getPage()->getContentSize().height, visible.height - 113);
    EXPECT_FLOAT_EQ(scene->getPage()->getContentSize().width, visible.width);
    EXPECT_EQ(scene->getAmountLabel()->getString(), "+100");
    screen.step();
    EXPECT_TRUE(screen.wasDrawn("Condition: Your friend must be real and active"));
    EXPECT_TRUE(screen.wasDrawn("Input Referral Code to get 50 diamonds"));
}

TEST_F(InviteTest, AFriendsCodeIsAcceptedPaidOnBothSidesAndTheNextVisitHasNoForm) {
    auto friendAccount = otherPlayer("friend-device");
    const std::string me = User::getUser()->uid;
    // Both balances are read from the server's database before the submit, so the checks below
    // measure what this one code paid: 50 to the player and 100 to the friend.
    const int64_t mine = diamondsOf(me), theirs = diamondsOf(friendAccount->uid);
    InviteScene* scene = visit();
    typeCode(scene->getCodeField(), friendAccount->uid);
    ASSERT_TRUE(screen.tap(scene->getSubmitButton()));
    // Checked with no step in between: the tap itself has to switch the button off, well before an
    // answer can arrive. Other tests rely on this when they wait for the button to come back.
    EXPECT_FALSE(scene->getSubmitButton()->isEnabled());
    ASSERT_TRUE(screen.waitUntil([&] { return congratulation() != nullptr; }));

    EXPECT_EQ(congratulation()->getReason(), For::Invited);
    EXPECT_EQ(diamondsOf(me), mine + kInviteCodeBonus);
    EXPECT_EQ(diamondsOf(friendAccount->uid), theirs + kInviteBonus);
    // The lines above read the server's accounts. This one reads the game's own copy, which must
    // already agree without another request.
    EXPECT_EQ(Player::getPlayer()->diamonds, mine + kInviteCodeBonus) << "the balance came with the answer";
    EXPECT_EQ(User::getUser()->inviterUid, friendAccount->uid);
    EXPECT_FALSE(scene->getCodeField()->isEnabled());
    EXPECT_FALSE(scene->getSubmitButton()->isEnabled());
    screen.step();
    EXPECT_EQ(scene->getSubmitButton()->getCurrentImage()->getColor(), engine::Button::kDimmedColor)
        << "an accepted code leaves SUBMIT looking switched off";
    EXPECT_TRUE(screen.waitForEvent("invite_submit_click"));

    // Saved, not only in memory: a fresh read of the settings still has it.
    User::getUser()->inviterUid.clear();
    User::getUser()->load();
    EXPECT_EQ(User::getUser()->inviterUid, friendAccount->uid);
    // The earlier scene kept its field and only disabled it. A scene built with the saved uid has
    // no field at all.
    EXPECT_EQ(visit()->getCodeField(), nullptr);
}

// A refusal must leave the player able to try again: no inviter is stored, the field stays
// editable, the button comes back and no window opens, so the message is shown without a modal
// node.
TEST_F(InviteTest, ARefusedCodeShowsTheServersMessageAndEnablesSubmitAgain) {
    InviteScene* scene = visit();
    typeCode(scene->getCodeField(), "ZZZZZZZ");
    ASSERT_TRUE(screen.tap(scene->getSubmitButton()));
    // The tap disabled the button at once, so finding it enabled means the answer has been
    // handled. The step that follows draws the message.
    ASSERT_TRUE(screen.waitUntil([&] { return scene->getSubmitButton()->isEnabled(); }));
    screen.step();
    EXPECT_TRUE(screen.wasDrawn("Invalid invitation code"));
    EXPECT_TRUE(User::getUser()->inviterUid.empty());
    EXPECT_TRUE(scene->getCodeField()->isEnabled());
    EXPECT_FALSE(container()->isShowing());

    // The player's own code: another message of the server's.
    scene->getCodeField()->setText(User::getUser()->uid);
    ASSERT_TRUE(screen.tap(scene->getSubmitButton()));
    // The same wait works a second time only because each submit disables the button again.
    ASSERT_TRUE(screen.waitUntil([&] { return scene->getSubmitButton()->isEnabled(); }));
    screen.step();
    EXPECT_TRUE(screen.wasDrawn("You cannot use your own invitation code"));
}

TEST_F(InviteTest, WithoutAnAnswerTheToastSaysTryAgainInsteadOfAnEmptyMessage) {
    InviteScene* scene = visit();
    typeCode(scene->getCodeField(), "ABCD234");
    // The stub sends nothing and reports failure with 0 and an empty string, so there is no server
    // message to show and the game has to supply its own text.
    Server::getServer()->setTransportForTesting(
        [](const Server::OutgoingRequest&, Server::TransportDone done) { done(false, 0, ""); });
    ASSERT_TRUE(screen.tap(scene->getSubmitButton()));
    ASSERT_TRUE(screen.waitUntil([&] { return scene->getSubmitButton()->isEnabled(); }));
    // The server client is shared, so the stub is removed as soon as the answer has been handled
    // and before any check can end the test early.
    Server::getServer()->setTransportForTesting(nullptr);
    screen.step();
    EXPECT_TRUE(screen.wasDrawn("Error, please try again."));
    EXPECT_FALSE(screen.wasDrawn("null"));
    EXPECT_TRUE(User::getUser()->inviterUid.empty());
}

// The button itself guards against repeats: it stays disabled while a request is under way. An
// empty field starts no request, so there the button must stay enabled.
TEST_F(InviteTest, TwoQuickTapsSendOneRequestAndAnEmptyCodeNone) {
    auto friendAccount = otherPlayer("friend-device");
    InviteScene* scene = visit();
    ASSERT_TRUE(screen.tap(scene->getSubmitButton())); // empty: nothing at all
    screen.step(3);
    EXPECT_EQ(sent("/code/check"), 0);
    EXPECT_TRUE(scene->getSubmitButton()->isEnabled());

    typeCode(scene->getCodeField(), friendAccount->uid);
    // The results of these three taps are not asserted, since a disabled button may refuse them.
    // The request count at the end is what decides.
    screen.tap(scene->getSubmitButton());
    screen.tap(scene->getSubmitButton()); // the same frame
    screen.step(3);                       // 50 ms
    screen.tap(scene->getSubmitButton());
    ASSERT_TRUE(screen.waitUntil([&] { return congratulation() != nullptr; }));
    // Half a second more gives a second request or a second window time to turn up before the
    // counts are taken.
    screen.advance(0.5);
    EXPECT_EQ(sent("/code/check"), 1);
    EXPECT_EQ(container()->getSubnodesCount(), 1u);
}

TEST_F(InviteTest, TheShareTextNamesACodeTheServerAccepts) {
    // A friend who reads the player's share text and types the code in it.
    const std::string text = InviteScene::shareText();
    const std::string lead = "with my invitation code ";
    const std::size_t at = text.find(lead);
    ASSERT_NE(at, std::string::npos) << text;
    // Takes what lies between the lead and the next full stop. In "Get 100 diamonds with my..."
    // the lead starts at 17 and is 24 long, so the code starts at 41. A code of seven characters
    // puts the stop at 48, and 48 - 17 - 24 gives the length 7.
    const std::string code = text.substr(at + lead.size(), text.find('.', at) - at - lead.size());
    EXPECT_EQ(code, User::getUser()->invitationCode);
    auto friendAccount = otherPlayer("reader-device");
    // The friend's own client posts the code, so the server's rules decide whether the shared text
    // is usable, not a comparison within the game.
    auto answer = friendAccount->post("/code/check", {{"code", code}});
    EXPECT_TRUE(answer.ok()) << answer.answer.dump();
    EXPECT_EQ(text, "Get 100 diamonds with my invitation code " + code +
                        ". Cut the fruit to earn big reward\xEF\xBC\x81"
                        "download link: ");
    // The link carries the same code as the text, so a friend gets it whichever of the two they
    // follow.
    EXPECT_EQ(InviteScene::shareLink(), screen.server()->apiBaseUrl() + "/share/" + code);
}

TEST_F(InviteTest, ShareThenCancelStillCongratulates) {
    InviteScene* scene = visit();
    ASSERT_TRUE(screen.tap(scene->getShareButton()));
    // Position 0 means the share was the first platform call after the fixture emptied the record.
    // Calls recorded after it do not disturb the check.
    EXPECT_EQ(
        Platform::takeCalls().find("shareText " + InviteScene::shareText() + "|" + InviteScene::shareLink()),
        0u);
    EXPECT_EQ(congratulation(), nullptr) << "not before the platform answers";
    Platform::sendShare(false); // the player closed the share sheet
    screen.step(2);
    // The answer was false, yet the window must appear: the congratulation depends on the share
    // sheet having closed, not on whether anything was shared.
    ASSERT_NE(congratulation(), nullptr);
    EXPECT_EQ(congratulation()->getReason(), For::Shared);
    EXPECT_TRUE(screen.waitForEvent("invite_share_click"));
}

TEST_F(InviteTest, CopyPutsTheCodeOnTheClipboardAndSaysCopied) {
    visit();
    ASSERT_TRUE(screen.tap(screen.find(InviteScene::kCopyButtonName)));
    // Searches anywhere in the record, because the order of the copy among other platform calls
    // does not matter here.
    EXPECT_NE(Platform::takeCalls().find("copyText " + User::getUser()->invitationCode), std::string::npos);
    screen.step();
    EXPECT_TRUE(screen.wasDrawn("Copied"));
    EXPECT_TRUE(screen.waitForEvent("invite_copy_click"));
}

// Covers both ways back, the button on screen and the device's own. With the friends list open,
// the first press of the device button only closes the list and the count stays at 1. The second
// press finds nothing shown and raises it to 2.
TEST_F(InviteTest, BackGoesHomeUnlessAModalNodeIsShown) {
    InviteScene* scene = visit();
    ASSERT_TRUE(screen.tap(screen.find("backHomeButton")));
    EXPECT_EQ(wentHome, 1);
    ASSERT_TRUE(screen.tap(scene->getFriendsButton()));
    ASSERT_NE(dynamic_cast<FriendsWindow*>(top()), nullptr);
    EXPECT_TRUE(screen.waitForEvent("invite_list_click"));
    scene->physicalBackButtonDidTap();
    EXPECT_FALSE(container()->isShowing()) << "the friends list went first";
    EXPECT_EQ(wentHome, 1);
    scene->physicalBackButtonDidTap();
    EXPECT_EQ(wentHome, 2);
}

TEST_F(InviteTest, WithoutFriendsTheListSaysSoInALine) {
    visit();
    FriendsWindow* window = FriendsWindow::create();
    ContainerScene::showNode(window);
    // The page number is the next one to ask for, so it becomes 2 once the first answer is in.
    // With no friends there are no rows to wait for, and this is the sign that loading has
    // finished.
    ASSERT_TRUE(screen.waitUntil([&] { return window->getPage() == 2; }));
    screen.step();
    EXPECT_TRUE(screen.wasDrawn("No friends have joined with your code yet"));
}

TEST_F(InviteTest, FortyFiveFriendsComeInPagesOfTwentyTwentyFiveAndThenAnEmptyPage) {
    const std::string me = User::getUser()->uid;
    // Writes the friends straight into the server's tables, with no sign-in or code check for each
    // of them. Both rows are needed: the account and the invite that ties it to the player.
    screen.server()->withDatabase([&](devserver::Database& db) {
        // The uids run from FRIEND10 to FRIEND54 and each invite is one later than the one before,
        // so the newest, FRIEND54, must head the list.
        for (int i = 0; i < 45; ++i) {
            const std::string uid = "FRIEND" + std::to_string(10 + i);
            db.run("INSERT INTO accounts (uid, kind, identity, udid, created) VALUES (?, 'guest', ?, ?, 0)",
                   {uid, uid, uid});
            db.run("INSERT INTO invites (invitee, inviter, diamond, created) VALUES (?, ?, 100, ?)",
                   {uid, me, int64_t{1766570000} + i});
        }
        return 0;
    });
    visit();
    FriendsWindow* window = FriendsWindow::create();
    ContainerScene::showNode(window);
    engine::ListView* list = window->getListView();
    // Showing the window is enough to load the first page. Nothing has been scrolled yet.
    ASSERT_TRUE(screen.waitUntil([&] { return list->getItems().size() == 20; }));
    EXPECT_EQ(window->getPage(), 2);
    auto* first = dynamic_cast<InviteeWidget*>(list->getItem(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getNameLabel()->getString(), "FRIEND54") << "newest first, as the server sends them";
    EXPECT_EQ(first->getTimeLabel()->getString().size(), 10u) << "the date with its dashes";
    EXPECT_EQ(first->getRewardLabel()->getString(), "100");

    // Pulls the list past its end and waits for the loading flag to clear. Waiting for more rows
    // instead would not work for the last pull, which brings none.
    auto overscroll = [&] {
        screen.pullPastBottom(list);
        screen.waitUntil([&] { return !window->getLoadMore()->isLoadingMore(); });
    };
    // The 45 friends arrive as 20, 20 and 5. After the first page the pulls give 40 rows, then 45,
    // then 45 again from an empty answer, while the page number still goes from 4 to 5.
    for (const auto& [rows, page] : {std::pair{40u, 3}, std::pair{45u, 4}, std::pair{45u, 5}}) {
        overscroll();
        EXPECT_EQ(list->getItems().size(), rows);
        EXPECT_EQ(window->getPage(), page) << "an empty page moves on too";
    }
    // One request for the first page and one for each of the three pulls.
    EXPECT_EQ(sent("/inviteLog"), 4);
}

// The cut to ten comes before the dashes are removed. "2026-12-24T" has eleven characters, loses
// the T and then its dashes, and ends as "20261224". With exactly ten characters nothing is
// changed.
TEST_F(InviteTest, TheTimeOfARowKeepsTenCharactersAndLosesItsDashesOnlyWhenLonger) {
    struct Case {
        const char* ctime;
        const char* shown;
    };
    // The last case uses two-byte characters to show that the ten are characters, not bytes. Its
    // first ten are eight letters and two dashes, which leaves the eight letters. A cut at ten
    // bytes would split the fifth letter.
    for (const Case& c : {Case{"2026-12-24", "2026-12-24"}, Case{"2026-12-24 10:30:00", "20261224"},
                          Case{"2026-12-24T", "20261224"}, Case{"short", "short"}, Case{"", ""},
                          Case{"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9-\xC3\xA9\xC3\xA9-\xC3\xA9\xC3\xA9 x",
                               "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}}) {
        EXPECT_EQ(InviteeWidget::shownTime(c.ctime), c.shown) << c.ctime;
    }
    // The three columns are centred 105 apart, at 51, 156 and 261, with the name in the middle of
    // the 312 wide row and all of them at half its height of 38.
    InviteeWidget* row = InviteeWidget::create({"2026-12-24", "K7Q2", 30});
    EXPECT_EQ(row->getContentSize(), (engine::Size{312, 38}));
    EXPECT_EQ(row->getTimeLabel()->getPosition(), (engine::Vec2{51, 19}));
    EXPECT_EQ(row->getNameLabel()->getPosition(), (engine::Vec2{156, 19}));
    EXPECT_EQ(row->getRewardLabel()->getPosition(), (engine::Vec2{261, 19}));
    EXPECT_EQ(row->getNameLabel()->getTextColor(), (engine::Color4B{65, 199, 186, 255}));
}

TEST_F(InviteTest, ThePromptClosesItselfOnAcceptanceAndStaysOpenOnRefusal) {
    auto friendAccount = otherPlayer("friend-device");
    visit();
    // The test holds a reference of its own, because the window closes itself on acceptance and is
    // still asked afterwards whether it is running.
    engine::RefPtr<InviteWindow> window(InviteWindow::create());
    ContainerScene::showNode(window.get());
    screen.step();
    EXPECT_TRUE(screen.wasDrawn("Input the invitation Code\n+50 diamond"));
    EXPECT_EQ(window->getCodeField()->getContentSize(), (engine::Size{187, 29}));

    typeCode(window->getCodeField(), "NOPE234");
    ASSERT_TRUE(screen.tap(window->getOkButton()));
    // As in the scene, the button comes back only when the refusal has been handled, so the check
    // that the window is still on top is not made too early.
    ASSERT_TRUE(screen.waitUntil([&] { return window->getOkButton()->isEnabled(); }));
    EXPECT_EQ(top(), window.get()) << "open after a refusal";

    window->getCodeField()->setText(friendAccount->uid);
    ASSERT_TRUE(screen.tap(window->getOkButton()));
    ASSERT_TRUE(screen.waitUntil([&] { return congratulation() != nullptr; }));
    EXPECT_FALSE(window->isRunning());
    // Exactly one node: the congratulation has taken the place of the prompt and is not stacked
    // above it.
    EXPECT_EQ(container()->getSubnodesCount(), 1u);
    EXPECT_EQ(User::getUser()->inviterUid, friendAccount->uid);
}

// Storing the inviter must not depend on the window that sent the code. The server has already
// accepted it by then, so losing it here would bring the form back on the next visit.
TEST_F(InviteTest, AnAcceptedCodeIsSavedEvenWhenThePromptHasGone) {
    auto friendAccount = otherPlayer("friend-device");
    visit();
    // A plain pointer this time, with no reference held by the test, so the window is free to go
    // when it is dismissed. It must not be used after that line.
    InviteWindow* window = InviteWindow::create();
    ContainerScene::showNode(window);
    window->getCodeField()->setText(friendAccount->uid);
    // Calls the handler directly, so the request is on its way before the dismiss in the next
    // line.
    window->okButtonDidTap();
    ContainerScene::dismiss(); // closed before the answer
    ASSERT_TRUE(screen.waitForEvent("invite_submit_click"));
    screen.step(2);
    EXPECT_EQ(User::getUser()->inviterUid, friendAccount->uid);
    EXPECT_FALSE(container()->isShowing()) << "nothing shown for a screen that has gone";
}

} // namespace
