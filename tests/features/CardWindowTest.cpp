// The order form against the development server: its layout sized from the cost, the refusals in
// their order, an order of exactly the balance, a second OK that sends nothing, a failed order that
// keeps the form, the cost taken even when the form was closed in flight, and what was typed reaching
// the server unchanged.
#include "features/exchange/CardWindow.h"

#include "ShopFixture.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/EditBox.h"
#include "features/exchange/CongratulationWindow.h"
#include "kit/Alert.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/ScaleSprite.h"
#include "kit/currency/DiamondIndicator.h"
#include "modal/Container.h"

namespace {

// The tests open the form for one fixed card costing 5000 diamonds, fill it by tapping and typing,
// and press OK. They then compare three views of the result: the form and container on screen, the
// player's balance in memory, and the order and balance in the development server's database.
// Tests that count requests create a Relay first and ask it how often the exchange path was sent
// or answered. A successful order replaces the form with a congratulation window, while a failed
// one leaves the form in the container.
class CardWindowTest : public shop_test::ShopFixture {
  protected:
    void SetUp() override {
        ShopFixture::SetUp();
        scene = screen.runScene();
        card.area = "United States";
        card.diamond = 5000;
        card.id = "us-amazon-5";
        card.name = "Amazon Gift Card";
        card.currency = "$";
        card.currencyCode = "USD";
        card.price = "5";
    }
    CardWindow* show() {
        CardWindow* window = CardWindow::create(card);
        EXPECT_NE(window, nullptr);
        ContainerScene::showNode(window);
        screen.step();
        return window;
    }
    // Taps each field before typing, so the text goes to the field that has focus. An empty string
    // leaves its field untouched after the tap, and the closing check expects fields that were
    // empty to begin with. A failed ASSERT here ends only this helper, not the calling test.
    void fill(CardWindow* window, const std::string& email, const std::string& confirmation,
              const std::string& phone) {
        const std::pair<engine::EditBox*, std::string> fields[] = {
            {window->getEmailField(), email},
            {window->getConfirmationField(), confirmation},
            {window->getPhoneField(), phone}};
        for (const auto& [field, text] : fields) {
            ASSERT_TRUE(screen.tap(field));
            screen.step();
            if (!text.empty()) {
                screen.type(text);
            }
            EXPECT_EQ(field->getText(), text);
        }
    }
    // The texts of the toasts shown now.
    std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (engine::Node* node :
             screen.findAll([](engine::Node* n) { return dynamic_cast<kp::Alert*>(n) != nullptr; })) {
            // The static_cast is valid because the search predicate has already picked out
            // kp::Alert nodes.
            texts.push_back(static_cast<kp::Alert*>(node)->getLabel()->getText());
        }
        return texts;
    }
    bool congratulationShown() {
        kp::Container* container = scene->getContainerNode();
        // Requiring exactly one subnode means the form must be gone as well, not just covered by
        // the congratulation.
        return container->getSubnodesCount() == 1 &&
               dynamic_cast<CongratulationWindow*>(container->getSubnode(0)) != nullptr;
    }

    Card card;
    ContainerScene* scene = nullptr;
};

TEST_F(CardWindowTest, TheFormIsLaidOutFromItsCostDownwards) {
    CardWindow* window = show();
    EXPECT_EQ(window->getTitleLabel()->getString(), "$5 Amazon Gift Card");
    EXPECT_EQ(window->getTitleLabel()->getFontKind(), engine::Label::FontKind::System);
    EXPECT_EQ(window->getBackground()->getContentSize(), (engine::Size{312, 395}));

    engine::Label* cost = window->getCostLabel();
    EXPECT_EQ(cost->getString(), "-5000");
    // The width of icon, gap and text together: 22 for the icon, 6 for the gap, plus the label. A
    // label 50 wide gives m = 78 and a plate of 134.
    const float m = cost->getContentSize().width + 22 + 6;
    engine::Sprite* plate = window->getCostPlate();
    EXPECT_EQ(plate->getContentSize(), (engine::Size{m + 56, 32}));
    EXPECT_EQ(plate->getPosition(), (engine::Vec2{156, 395 - 83}));
    // The group is centred on the plate, which leaves 56 / 2 = 28 on each side. The icon's centre
    // is therefore at 28 + 11 = 39 whatever the cost, and the text begins at 39 + 11 + 6 = 56.
    EXPECT_FLOAT_EQ(window->getDiamondIcon()->getPositionX(), (m + 56 - m) / 2 + 11);
    EXPECT_FLOAT_EQ(cost->getPositionX(), window->getDiamondIcon()->getPositionX() + 11 + 6);

    engine::Label* instruction = window->getInstructionLabel();
    // Stacked downwards from the plate: 395 - 83 - 32 - 16 = 264.
    EXPECT_FLOAT_EQ(instruction->getPositionY(), 395 - 83 - 32 - 16);
    EXPECT_FLOAT_EQ(instruction->getMaxLineWidth(), 312 - 92);
    // Depends on the measured height of the instruction, so text that wraps onto more lines pushes
    // all three fields down. Each later row is 29 + 16 = 45 lower.
    const float emailTop = instruction->getPositionY() - instruction->getContentSize().height - 18;
    const struct {
        engine::EditBox* field;
        const char* placeholder;
        float top;
    } rows[] = {{window->getEmailField(), "  Input your Email", emailTop},
                {window->getConfirmationField(), "  Confirm your Email", emailTop - 29 - 16},
                {window->getPhoneField(), "  Input your phone number", emailTop - 2 * (29 + 16)}};
    for (const auto& row : rows) {
        EXPECT_EQ(row.field->getPlaceholder(), row.placeholder);
        EXPECT_EQ(row.field->getPlaceholderColor(), (engine::Color4B{193, 212, 182, 255}));
        EXPECT_EQ(row.field->getContentSize(), (engine::Size{217, 29}));
        EXPECT_FLOAT_EQ(row.field->getFontSize(), 16);
        // The height is checked on the parent, because that is the node placed in the form; the
        // edit box sits inside it.
        EXPECT_FLOAT_EQ(row.field->getParent()->getPositionY(), row.top);
        EXPECT_TRUE(screen.wasDrawn(row.placeholder));
    }
    EXPECT_EQ(window->getOkButton()->getPosition(), (engine::Vec2{156, 29}));
}

TEST_F(CardWindowTest, TheRefusalsComeInTheirOrderAndSendNothing) {
    Relay relay;
    // One diamond short of the cost, the closest balance that must still be refused.
    giveDiamonds(4999);
    CardWindow* window = show();
    ASSERT_TRUE(screen.tap(screen.find(CardWindow::kOkButtonName)));
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Not Enough Diamonds"}))
        << "diamonds first, over empty fields";
    // Lets the toast disappear. toasts() is compared as a whole list, so one left over would make
    // the next comparison fail.
    screen.advance(1.2);

    // The balance changes while the form is open, so OK has to read it at the moment of the tap.
    // The emails match here, which leaves the missing phone as the only reason to refuse.
    giveDiamonds(5000);
    fill(window, "me@example.com", "me@example.com", "");
    ASSERT_TRUE(screen.tap(window->getOkButton()));
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Input can not be empty"}));
    screen.advance(1.2);

    // With the phone filled in, the two addresses differ only in the capital M, so the mismatch is
    // the one rule left to trigger.
    window->getPhoneField()->setText("5550100");
    window->getConfirmationField()->setText("Me@example.com");
    ASSERT_TRUE(screen.tap(window->getOkButton()));
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Email do not match"}))
        << "the comparison is case-sensitive";
    screen.advance(1.2);
    // Checked once at the end, so it covers all three refusals.
    EXPECT_EQ(relay.count("sent /reward/exchange"), 0);
    EXPECT_TRUE(window->getOkButton()->isEnabled());
}

TEST_F(CardWindowTest, AnOrderOfExactlyTheBalanceLeavesZeroConfirmsAndCarriesTheTypedTextUnchanged) {
    Relay relay;
    // The boundary case: a balance equal to the cost must be accepted and end at 0, not below.
    giveDiamonds(5000);
    auto* indicator = DiamondIndicator::create(Player::getPlayer()->diamonds);
    // An indicator in the scene lets the test see that the order updates the displayed amount as
    // well as the stored number.
    scene->addChild(indicator);
    CardWindow* window = show();
    // Outside input travels as text: quotes, backslashes and markup reach the server unchanged.
    const std::string email = "o'brien\"\\<x>@example.com";
    const std::string phone = "+1 (555) 0100; --";
    fill(window, email, email, phone);
    ASSERT_TRUE(screen.tap(window->getOkButton()));
    EXPECT_FALSE(window->getOkButton()->isEnabled());
    ASSERT_TRUE(screen.waitUntil([&] { return congratulationShown(); }));
    screen.step();
    EXPECT_EQ(Player::getPlayer()->diamonds, 0);
    EXPECT_EQ(indicator->getAmountLabel()->getString(), "0");
    EXPECT_EQ(serverDiamonds(), 0);
    EXPECT_EQ(orderCount(), 1);
    const auto stored = screen.server()->withDatabase([&](devserver::Database& db) {
        auto row = db.row("SELECT email, phone, card FROM orders WHERE uid = ?", {uid});
        // A missing order gives an empty vector, so the comparison below fails with a readable
        // message instead of reading a row that is not there.
        return row ? std::vector<std::string>{row->text(0), row->text(1), row->text(2)}
                   : std::vector<std::string>{};
    });
    EXPECT_EQ(stored, (std::vector<std::string>{email, phone, "us-amazon-5"}));
    EXPECT_TRUE(
        screen.wasDrawn("We have received your order, gifts will send to your email about 5 to 7 days"));
}

TEST_F(CardWindowTest, ASecondTapOnOkWhileTheOrderIsOutSendsNothing) {
    Relay relay;
    // Enough for four orders at 5000, one for each tap below. A shortage of diamonds therefore
    // cannot be what stops the repeats; only the disabled button can.
    giveDiamonds(20000);
    CardWindow* window = show();
    fill(window, "me@example.com", "me@example.com", "5550100");
    ASSERT_TRUE(screen.tap(window->getOkButton()));
    screen.tap(window->getOkButton()); // the same frame
    screen.tap(window->getOkButton());
    screen.step(3); // 50 ms
    screen.tap(window->getOkButton());
    EXPECT_EQ(relay.count("sent /reward/exchange"), 1);
    ASSERT_TRUE(screen.waitUntil([&] { return congratulationShown(); }));
    EXPECT_EQ(orderCount(), 1);
    // 20000 - 5000: the cost was taken once.
    EXPECT_EQ(Player::getPlayer()->diamonds, 15000);
}

TEST_F(CardWindowTest, AFailedOrderEnablesOkAgainKeepsTheFieldsAndTakesNothing) {
    giveDiamonds(5000);
    CardWindow* window = show();
    // The form only compares the two addresses with each other, so this matching pair passes its
    // checks and goes out to the server.
    fill(window, "no-at-sign", "no-at-sign", "5550100"); // the server judges the address
    ASSERT_TRUE(screen.tap(window->getOkButton()));
    ASSERT_TRUE(screen.waitUntil([&] { return window->getOkButton()->isEnabled(); }));
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Error, please try again."}));
    EXPECT_EQ(window->getEmailField()->getText(), "no-at-sign");
    EXPECT_EQ(window->getPhoneField()->getText(), "5550100");
    // The balance is unchanged after the refusal, so the cost is not taken when the order is sent
    // and then paid back later; the tap alone must not be treated as a purchase.
    EXPECT_EQ(Player::getPlayer()->diamonds, 5000);
    EXPECT_EQ(scene->getContainerNode()->getSubnode(0), window);
}

TEST_F(CardWindowTest, AnOrderAcceptedAfterTheFormClosedStillLowersTheBalanceButConfirmsNothing) {
    Relay relay;
    giveDiamonds(7000);
    CardWindow* window = show();
    fill(window, "me@example.com", "me@example.com", "5550100");
    ASSERT_TRUE(screen.tap(window->getOkButton()));
    // Closes the form before any frame is stepped for the answer. The test does not touch the
    // window pointer after this, since nothing here keeps the form alive.
    ASSERT_TRUE(screen.tap(window->getCloseButton()));
    EXPECT_EQ(scene->getContainerNode()->getSubnodesCount(), 0u);
    // No window remains to watch, so the relay's record of the answer is the signal. The two
    // frames after it give the game time to handle that answer.
    ASSERT_TRUE(screen.waitUntil([&] { return relay.count("answered /reward/exchange") == 1; }));
    screen.step(2);
    EXPECT_EQ(serverDiamonds(), 2000);
    EXPECT_EQ(Player::getPlayer()->diamonds, 2000) << "the shown balance follows the server's";
    EXPECT_EQ(scene->getContainerNode()->getSubnodesCount(), 0u) << "no confirmation for a closed form";
}

} // namespace
