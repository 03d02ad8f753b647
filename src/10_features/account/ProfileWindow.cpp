/*
 * Lays out the account picture, the name field, the invitation code and the version on one panel,
 * filled from Store, User and the bridge when the window is built. init places the name and edit
 * button first, because fitName measures the room between them. It runs once for the starting name
 * and again on each change the player types. The code and version lines share the box helper.
 */
#include "features/account/ProfileWindow.h"

#include "bridge/Bridge.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "features/shared/ImageButton.h"
#include "kit/Alert.h"
#include "kit/Layer.h"
#include "kit/RemotePicture.h"
#include "kit/ScaleSprite.h"
#include "kit/Style.h"
#include "model/Store.h"
#include "model/User.h"

namespace {
constexpr engine::Color4B kUnderline{117, 255, 208, 255};
}

ProfileWindow* ProfileWindow::create() {
    return engine::createObject<ProfileWindow>();
}

std::string ProfileWindow::displayName() {
    const std::string& nickname = Store::getStore()->nickname;
    return nickname.empty() ? User::getUser()->name : nickname;
}

bool ProfileWindow::init() {
    if (!Window::init(kPanelSize, "Profile", false) || getBackground() == nullptr) {
        return false;
    }
    kp::ScaleSprite* panel = getBackground();
    const engine::Size size = panel->getContentSize();

    avatar_ = engine::Sprite::createFromFile("window_profile_avatar.png");
    name_ = engine::TextField::create("", "", 20);
    engine::Button* edit = features::createImageButton(kEditButtonName, "window_profile_edit.png", "",
                                                       {44, 44}, {1, 0.5f}, [this] { editButtonDidTap(); });
    underline_ = kp::Layer::create();
    // All four are checked before the first is added to the panel, so the layout below can use
    // them without further tests.
    if (avatar_ == nullptr || name_ == nullptr || edit == nullptr || underline_ == nullptr) {
        return false;
    }
    avatar_->setName("profileAvatar");
    avatar_->setAnchorPoint({0, 1});
    avatar_->setContentSize(kAvatarSize);
    avatar_->setPosition(39, size.height - 85);
    panel->addChild(avatar_);
    // Any account picture is shown squeezed into the same square; without one the default stays.
    kp::RemotePicture::show(this, avatar_, User::getUser()->avatar, kAvatarSize);

    const engine::Vec2 avatarAt = avatar_->getPosition();
    // The vertical middle of the picture, whose anchor is its top left corner: on a 315-high panel
    // the top is at 230 and the middle at 195.5. The name, the edit button and the underline are
    // placed from this line.
    const float nameY = avatarAt.y - kAvatarSize.height / 2;
    name_->setName(kNameFieldName);
    name_->setTextColor(kp::style::kPanelText);
    name_->setText(displayName());
    name_->setAnchorPoint({0, 0.5f});
    name_->setPosition(avatarAt.x + kAvatarSize.width + 22, nameY);
    // The field starts locked; editButtonDidTap unlocks it.
    name_->setEnabled(false);
    panel->addChild(name_);

    edit->setPosition(size.width - 27, nameY);
    panel->addChild(edit);
    // Stored before fitName runs, since fitName reads the button's position, size and anchor
    // through edit_. The name's own position must be set by then too.
    edit_ = edit;
    fitName();
    name_->addEventListener([this](engine::TextEntry*, engine::TextEntry::EditEvent event) {
        if (event == engine::TextEntry::EditEvent::Changed) {
            fitName();
        }
    });

    underline_->setBackgroundColor(kUnderline);
    underline_->setAnchorPoint({0, 0.5f});
    underline_->setContentSize({151, 3});
    // Starts 8 to the left of the name: 39 + 69 + 14 = 122 against 130. At 151 wide it ends at
    // 273.
    underline_->setPosition(avatarAt.x + kAvatarSize.width + 14, nameY - 20);
    panel->addChild(underline_);

    // box hands the value label back through its third argument, so code_ and version_ are set by
    // these calls. The returned background gives the copy button its line.
    engine::Sprite* codeBox = box(114, "My Code", code_, User::getUser()->invitationCode);
    engine::Button* copy = features::createImageButton(kCopyButtonName, "window_profile_copy.png", "",
                                                       {44, 44}, {1, 0.5f}, [this] { copyButtonDidTap(); });
    engine::Sprite* versionBox =
        box(58, "Version", version_, "Release " + qn::Bridge::getInstance()->version);
    if (codeBox == nullptr || copy == nullptr || versionBox == nullptr) {
        return false;
    }
    copy->setPosition(size.width - 31, codeBox->getPositionY());
    panel->addChild(copy);
    return true;
}

// A text box line of the panel: the box centred at y, the caption centred at x 85 and the value from
// x 144, all on that line.
engine::Sprite* ProfileWindow::box(float y, const std::string& caption, engine::Label*& value,
                                   const std::string& text) {
    kp::ScaleSprite* panel = getBackground();
    engine::Sprite* background = engine::Sprite::createFromFile("window_profile_text_bg.png");
    engine::Label* captionLabel = engine::Label::createWithTtf(caption, kp::style::kRoundedFont, 16);
    // Assigned to the caller's field before the null test, so a failed line can leave that field
    // null; init then fails as a whole.
    value = engine::Label::createWithTtf(text, kp::style::kRoundedFont, 16);
    if (background == nullptr || captionLabel == nullptr || value == nullptr) {
        return nullptr;
    }
    background->setAnchorPoint({0.5f, 0.5f});
    background->setContentSize({232, 29});
    background->setPosition(panel->getContentSize().width / 2, y);
    panel->addChild(background);
    captionLabel->setAnchorPoint({0.5f, 0.5f});
    captionLabel->setPosition(85, y);
    panel->addChild(captionLabel);
    value->setTextColor(kp::style::kPanelText);
    value->setAnchorPoint({0, 0.5f});
    value->setPosition(144, y);
    panel->addChild(value);
    return background;
}

// Compares the field's width with the free space left of the edit button. On a 312-wide panel a
// 44-wide button anchored at its right edge, x 285, begins at 241, so the room is 241 - 6 - 130 =
// 105. The width is only ever reduced here: a name that fits is left as it is.
void ProfileWindow::fitName() {
    const float editLeft = edit_->getPositionX() - edit_->getContentSize().width * edit_->getAnchorPoint().x;
    const float room = editLeft - kNameGap - name_->getPositionX();
    const engine::Size size = name_->getContentSize();
    if (size.width > room) {
        name_->setContentSize({room, size.height}); // from now on it clips what does not fit
    }
}

void ProfileWindow::editButtonDidTap() {
    // Only lets the player type: what is typed is shown while the window is open and never stored.
    name_->setEnabled(true);
}

void ProfileWindow::copyButtonDidTap() {
    // Copies the code from User, the same source the label was filled from, so the label's text
    // plays no part.
    qn::Bridge::getInstance()->copyText(User::getUser()->invitationCode);
    kp::Alert::alert("Copied", this);
}
