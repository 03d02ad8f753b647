// The invitation scene: the reward on offer, the player's own code with copy and share, and, while the
// player has entered nobody's code (an inviterUid of fewer than 2 characters), a form to enter a
// friend's; a button at the bottom opens the friends list. It leaves for home through the navigator.
#pragma once

#include "scene/ContainerScene.h"
#include "scene/OnStage.h"

#include <string>

namespace engine {
class Button;
class Label;
class ListView;
class TextField;
} // namespace engine

namespace kp {
class ScaleSprite;
}

class InviteScene : public OnStage<ContainerScene> {
  public:
    static constexpr const char* kPageName = "invitePage";
    static constexpr const char* kFriendsButtonName = "inviteFriendsButton";
    static constexpr const char* kCopyButtonName = "inviteCopyButton";
    static constexpr const char* kShareButtonName = "inviteShareButton";
    static constexpr const char* kCodeLabelName = "inviteCodeLabel";
    static constexpr const char* kCodeFieldName = "inviteCodeField";
    static constexpr const char* kSubmitButtonName = "inviteSubmitButton";

    static InviteScene* create();
    bool init() override;

    // True when User inviterUid has at least 2 characters: then the scene shows no form.
    static bool hasInviter();
    // What the share sheet gets: the text naming the player's code, and the landing-page link.
    static std::string shareText();
    static std::string shareLink();

    // Home, through Navigator::goHome().
    void backButtonDidTap();
    // Home when nothing modal is shown, else the top modal node goes.
    void physicalBackButtonDidTap() override;
    void friendsListButtonDidTap();
    void copyButtonDidTap();
    void shareButtonDidTap();
    void submitButtonDidTap();

    engine::ListView* getPage() const { return page_; }
    kp::ScaleSprite* getCodePanel() const { return codePanel_; }
    kp::ScaleSprite* getFormPanel() const { return formPanel_; }
    engine::Label* getAmountLabel() const { return amount_; }
    engine::Label* getCodeLabel() const { return codeLabel_; }
    engine::TextField* getCodeField() const { return codeField_; }
    engine::Button* getSubmitButton() const { return submit_; }
    engine::Button* getShareButton() const { return share_; }
    engine::Button* getFriendsButton() const { return friends_; }

  private:
    bool addRows(float width);
    bool addCodePanel(engine::Node* row, bool inviter);
    bool addForm(engine::Node* row);

    engine::ListView* page_ = nullptr; // the scene's children and their descendants
    kp::ScaleSprite* codePanel_ = nullptr;
    kp::ScaleSprite* formPanel_ = nullptr;
    engine::Label* amount_ = nullptr;
    engine::Label* codeLabel_ = nullptr;
    engine::TextField* codeField_ = nullptr;
    engine::Button* submit_ = nullptr;
    engine::Button* share_ = nullptr;
    engine::Button* friends_ = nullptr;
};
