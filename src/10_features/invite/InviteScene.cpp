/*
 * Builds the invitation page as a vertical list of fixed-height rows and answers its buttons.
 * Whether the player already has an inviter decides the layout once, during init: with one, the
 * code panel closes by itself; without one, a separator and a form for entering a friend's code
 * continue it. The code panel has to be built before the form, which takes its position from it.
 * Copying and sharing go through the platform bridge, while a submitted code goes through
 * invite::checkCode, which calls back into this scene only while it is available.
 */
#include "features/invite/InviteScene.h"

#include "analytics/FruitReport.h"
#include "bridge/Bridge.h"
#include "engine/base/MainQueue.h"
#include "engine/core/Director.h"
#include "engine/graphics/GradientLayer.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "features/exchange/CongratulationWindow.h"
#include "features/invite/CodeCheck.h"
#include "features/invite/FriendsWindow.h"
#include "features/shared/ImageButton.h"
#include "kit/Alert.h"
#include "kit/BackHomeButton.h"
#include "kit/DarkBackdrop.h"
#include "kit/ScaleSprite.h"
#include "kit/Style.h"
#include "kit/WindowPanel.h"
#include "modal/Container.h"
#include "model/Store.h"
#include "model/User.h"
#include "net/ClientConfig.h"
#include "scene/Navigator.h"
#include "scene/NodeAvailable.h"

namespace {

constexpr engine::Color4B kAmountText{255, 150, 65, 255};
constexpr float kPanelWidth = 312;
constexpr float kCodePanelHeight = 182; // without an inviter; 200 with one
constexpr float kCodePanelWithInviter = 200;
constexpr float kSeparatorHeight = 34;
constexpr float kFormPanelHeight = 193;

// One row of the page: a plain node as wide as the page (buttons inside it hand their drags to the
// list, which a widget row would swallow).
engine::Node* row(engine::ListView* page, float width, float height) {
    engine::Node* node = engine::Node::create();
    node->setContentSize({width, height});
    // Rows stack in the order in which they are pushed, so the order of the calls in addRows is
    // the order on the page.
    page->pushBackItem(node);
    return node;
}

} // namespace

InviteScene* InviteScene::create() {
    return engine::createObject<InviteScene>();
}

bool InviteScene::hasInviter() {
    return User::getUser()->hasInviter();
}

std::string InviteScene::shareText() {
    // The escapes and the word after them are separate literals on purpose: joined, the "d" of
    // "download" would be read as one more hex digit of the last escape. The text ends in
    // "download link: " so that the link can follow it.
    return "Get " + std::to_string(Store::getStore()->inviteBonus) + " diamonds with my invitation code " +
           User::getUser()->uid + ". Cut the fruit to earn big reward\xEF\xBC\x81" + "download link: ";
}

std::string InviteScene::shareLink() {
    // The uid is appended with no separator, so the configured base has to end exactly where the
    // uid may begin.
    return ClientConfig::shared().shareBaseUrl + User::getUser()->uid;
}

bool InviteScene::init() {
    if (!ContainerScene::init()) {
        return false;
    }
    auto& director = engine::Director::getInstance();
    // The visible area need not start at 0,0, so positions in the scene add L and B. Inside the
    // rows and panels, coordinates are local and need neither.
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Size visible = director.getVisibleSize();
    const float L = origin.x, B = origin.y, W = visible.width, H = visible.height, top = B + H;

    engine::GradientLayer* backdrop = kp::DarkBackdrop::create({W, H});
    friends_ =
        features::createImageButton(kFriendsButtonName, "invite_list_normal.png", "invite_list_highlight.png",
                                    {134, 33}, {0.5f, 0}, [this] { friendsListButtonDidTap(); });
    page_ = engine::ListView::create();
    kp::Button* back = kp::BackHomeButton::create();
    if (backdrop == nullptr || friends_ == nullptr || page_ == nullptr || back == nullptr) {
        return false;
    }
    backdrop->setPosition(L, B);
    addChild(backdrop);

    friends_->setPosition(L + W / 2, B + 40);
    addChild(friends_);

    // The page fills the height between the friends button's mirror at the top and the button itself.
    const float friendsY = friends_->getPositionY() - B;
    page_->setName(kPageName);
    page_->setDirection(engine::ScrollView::Direction::Vertical);
    page_->setScrollBarEnabled(false);
    page_->setAnchorPoint({0.5f, 1});
    // With the button 40 above the bottom and 33 high, a visible height of 640 gives a page of 640
    // - 80 - 33 = 527. Its bottom is then at 113, which leaves 40 free above the button's top at
    // 73.
    page_->setContentSize({W, H - 2 * friendsY - friends_->getContentSize().height});
    page_->setPosition(L + W / 2, top);
    addChild(page_);
    // The page already has its size and place here; the rows need only its width.
    if (!addRows(W)) {
        return false;
    }

    kp::BackHomeButton::place(back, {L, top});
    back->addClickEventListener([this](engine::Widget*) { backButtonDidTap(); });
    addChild(back);
    return true;
}

bool InviteScene::addRows(float width) {
    // Read once so that the row height, the panel's shape and the presence of the form agree with
    // each other.
    const bool inviter = hasInviter();
    // An empty row that keeps the header 84 below the top of the list.
    row(page_, width, 84);

    engine::Node* header = row(page_, width, 25);
    engine::Sprite* headerImage = engine::Sprite::createFromFile("invite_header.png");
    if (headerImage == nullptr) {
        return false;
    }
    headerImage->setContentSize({290, 24});
    headerImage->setPosition(width / 2, 25.0f / 2);
    header->addChild(headerImage);

    // The amount and its caption, centred as one group at the top of the row, 14 apart.
    engine::Node* reward = row(page_, width, 90);
    std::string amountText = "+"; // appended, which the release build's string-overflow check accepts
    amountText += std::to_string(Store::getStore()->inviteBonus);
    amount_ = engine::Label::createWithTtf(amountText, kp::style::kRoundedFont, 42);
    engine::Sprite* caption = engine::Sprite::createFromFile("invite_diamond_title.png");
    if (amount_ == nullptr || caption == nullptr) {
        return false;
    }
    amount_->setTextColor(kAmountText);
    amount_->setAnchorPoint({0, 1});
    caption->setAnchorPoint({1, 0.5f});
    caption->setContentSize({169, 32});
    const engine::Size label = amount_->getContentSize();
    // On a page 375 wide with an amount 100 wide, the group is 100 + 14 + 169 = 283. The amount
    // then starts at 46 and ends at 146, and the caption runs from 160 to 329.
    const float group = label.width + 14 + caption->getContentSize().width;
    amount_->setPosition((width - group) / 2, 90);
    // The amount hangs from its top while the caption is anchored at its middle, so half the
    // label's height is taken off to line up their centres.
    caption->setPosition((width + group) / 2, amount_->getPositionY() - label.height / 2);
    reward->addChild(amount_);
    reward->addChild(caption);

    engine::Node* condition = row(page_, width, 25);
    engine::Label* conditionLabel = engine::Label::createWithTtf(
        "Condition: Your friend must be real and active", kp::style::kRoundedFont, 12);
    if (conditionLabel == nullptr) {
        return false;
    }
    conditionLabel->setAnchorPoint({0.5f, 1});
    conditionLabel->setPosition(width / 2, 25);
    condition->addChild(conditionLabel);

    // One row holds both panels: 200 with an inviter, otherwise 182 + 34 + 193 = 409. These must
    // be the same heights the panels use, or they would overlap or leave a gap.
    const float panels =
        inviter ? kCodePanelWithInviter : kCodePanelHeight + kSeparatorHeight + kFormPanelHeight;
    engine::Node* code = row(page_, width, panels);
    // The form is added second because it reads the position and height of codePanel_. With an
    // inviter it is skipped, and formPanel_, codeField_ and submit_ are not set.
    if (!addCodePanel(code, inviter) || (!inviter && !addForm(code))) {
        return false;
    }
    if (!inviter) {
        // Blank space that lets the list scroll the form another 200 upwards.
        row(page_, width, 200);
    }
    return true;
}

bool InviteScene::addCodePanel(engine::Node* row, bool inviter) {
    // The parameter hides the file's row() helper, so no new page row can be made inside this
    // method.
    const float rowHeight = row->getContentSize().height;
    // Without an inviter the form's panel continues this one below the separator: no bottom cap.
    const engine::Size panel{kPanelWidth, inviter ? kCodePanelWithInviter : kCodePanelHeight};
    const kp::WindowPanel made = kp::WindowPanel::create(panel, "Invitation Code", false, inviter);
    codePanel_ = made.panel;
    // Tested before the other parts because the panel is used at once, while the title is only
    // required to exist.
    if (codePanel_ == nullptr) {
        return false;
    }
    codePanel_->setName("inviteCodePanel");
    codePanel_->setAnchorPoint({0.5f, 1});
    codePanel_->setPosition(row->getContentSize().width / 2, rowHeight);
    row->addChild(codePanel_);

    engine::Sprite* box = engine::Sprite::createFromFile("window_text_bg.png");
    codeLabel_ = engine::Label::createWithTtf(User::getUser()->invitationCode, kp::style::kRoundedFont, 16);
    engine::Button* copy = features::createImageButton(kCopyButtonName, "window_profile_copy.png", "",
                                                       {44, 44}, {1, 0.5f}, [this] { copyButtonDidTap(); });
    share_ = features::createImageButton(kShareButtonName, "invite_share.png", "", {189, 42}, {0.5f, 0},
                                         [this] { shareButtonDidTap(); });
    if (made.title == nullptr || box == nullptr || codeLabel_ == nullptr || copy == nullptr ||
        share_ == nullptr) {
        return false;
    }

    box->setAnchorPoint({0.5f, 1});
    box->setContentSize({223, 29});
    box->setPosition(panel.width / 2, panel.height - 85);
    codePanel_->addChild(box);
    const engine::Size boxSize = box->getContentSize();

    codeLabel_->setName(kCodeLabelName);
    codeLabel_->setTextColor(kp::style::kPanelText);
    codeLabel_->setPosition(boxSize.width / 2, boxSize.height / 2);
    box->addChild(codeLabel_);

    // With its right edge as the anchor, the 44 wide button spans 185 to 229 beside a box 223
    // wide, so it covers the box's right end and sticks out by 6.
    copy->setPosition(boxSize.width + 6, boxSize.height / 2);
    box->addChild(copy);

    // The button sits higher when the panel has its own bottom cap, and almost on the edge when
    // the separator follows.
    share_->setPosition(panel.width / 2, inviter ? 21 : 4);
    codePanel_->addChild(share_);
    return true;
}

bool InviteScene::addForm(engine::Node* row) {
    const float x = codePanel_->getPositionX();
    engine::Sprite* separator = engine::Sprite::createFromFile("invite_sp_line.png");
    formPanel_ = kp::ScaleSprite::create("", "window_bg_scale.png", "window_bg_bottom.png");
    if (separator == nullptr || formPanel_ == nullptr) {
        return false;
    }
    separator->setAnchorPoint({0.5f, 1});
    separator->setContentSize({kPanelWidth, kSeparatorHeight});
    // The code panel hangs from 409 and is 182 high, so the separator starts at 227 and ends at
    // 193, exactly the top of the form panel that stands on the row's bottom.
    separator->setPosition(x, codePanel_->getPositionY() - codePanel_->getContentSize().height);
    row->addChild(separator);

    const engine::Size panel{kPanelWidth, kFormPanelHeight};
    formPanel_->setName("inviteFormPanel");
    formPanel_->setAnchorPoint({0.5f, 0});
    formPanel_->setContentSize(panel);
    formPanel_->setPosition(x, 0);
    row->addChild(formPanel_);

    engine::Label* prompt = engine::Label::createWithTtf(
        "Input Referral Code to get " + std::to_string(Store::getStore()->invitationCodeBonus) + " diamonds",
        kp::style::kRoundedFont, 20);
    engine::Sprite* box = engine::Sprite::createFromFile("window_text_bg.png");
    // The field starts empty; the first text is only the placeholder, so an untouched form submits
    // an empty code.
    codeField_ = engine::TextField::create("Enter the invitation code", "", 16);
    submit_ = features::createImageButton(kSubmitButtonName, "invite_submit.png", "", {114, 42}, {0.5f, 0},
                                          [this] { submitButtonDidTap(); });
    if (prompt == nullptr || box == nullptr || codeField_ == nullptr || submit_ == nullptr) {
        return false;
    }
    prompt->setTextColor(kp::style::kPanelText);
    prompt->setMaxLineWidth(panel.width - 72);
    prompt->setHorizontalAlignment(engine::TextHAlignment::Center);
    prompt->setAnchorPoint({0.5f, 1});
    prompt->setPosition(panel.width / 2, panel.height - 9);
    formPanel_->addChild(prompt);

    box->setAnchorPoint({0.5f, 1});
    box->setContentSize({223, 29});
    box->setPosition(panel.width / 2, panel.height - 70);
    formPanel_->addChild(box);

    const engine::Size boxSize = box->getContentSize();
    codeField_->setName(kCodeFieldName);
    // The field takes the full size of its box, so the centred text lies in the middle of the
    // drawn background.
    codeField_->setContentSize(boxSize);
    codeField_->setAnchorPoint({0.5f, 0.5f});
    codeField_->setPosition(boxSize.width / 2, boxSize.height / 2);
    codeField_->setTextHorizontalAlignment(engine::TextHAlignment::Center);
    codeField_->setTextColor(kp::style::kPanelText);
    codeField_->setPlaceholderColor(kp::style::kFieldPlaceholder);
    box->addChild(codeField_);

    submit_->setPosition(panel.width / 2, 28);
    formPanel_->addChild(submit_);
    return true;
}

void InviteScene::backButtonDidTap() {
    Navigator::goHome();
}

void InviteScene::physicalBackButtonDidTap() {
    // An open modal window takes the phone's back button first; only when none is showing does it
    // leave the scene. The on-screen back button goes home directly.
    if (getContainerNode() == nullptr || !getContainerNode()->isShowing()) {
        backButtonDidTap();
    } else {
        ContainerScene::dismiss();
    }
}

void InviteScene::friendsListButtonDidTap() {
    ContainerScene::showNode(FriendsWindow::create());
    FruitReport::getReport()->inviteListClick.report("");
}

void InviteScene::copyButtonDidTap() {
    qn::Bridge::getInstance()->copyText(User::getUser()->invitationCode);
    kp::Alert::alert("Copied", this);
    FruitReport::getReport()->inviteCopyClick.report("");
}

void InviteScene::shareButtonDidTap() {
    // The platform answers on its own thread, whatever the outcome (shared, cancelled or failed); the
    // congratulation window is shown on the main thread in whatever scene runs by then.
    qn::Bridge::getInstance()->shareText(shareText(), shareLink(), [](bool) {
        engine::MainQueue::shared().post([] {
            ContainerScene::showNode(CongratulationWindow::create(CongratulationWindow::For::Shared));
        });
    });
    // Reported as soon as sharing has been asked for, without waiting for its outcome.
    FruitReport::getReport()->inviteShareClick.report("");
}

void InviteScene::submitButtonDidTap() {
    // There is no field when the page was built for a player who already has an inviter.
    if (codeField_ == nullptr) {
        return;
    }
    // An empty text makes checkCode return false before it touches the button, so the form stays
    // usable and the result needs no handling. The bare this in the callback relies on checkCode
    // running it only behind its guard on the screen. The rows are not rebuilt after an accepted
    // code; the form remains, disabled.
    invite::checkCode(this, submit_, codeField_->getText(), [this] {
        // The submit button stays disabled; the field takes no more codes this visit.
        codeField_->setEnabled(false);
    });
}
