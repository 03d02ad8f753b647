// The profile window: the account picture, the display name with an edit button (which only lets the
// player type; nothing is stored), the invitation code with copy, and the application's version.
#pragma once

#include "kit/ModalWindow.h"

#include <string>

namespace engine {
class Button;
class Label;
class Sprite;
class TextField;
} // namespace engine

namespace kp {
class Layer;
}

class ProfileWindow : public ModalWindow {
  public:
    static constexpr engine::Size kPanelSize{312, 315};
    static constexpr engine::Size kAvatarSize{69, 69};
    static constexpr const char* kNameFieldName = "profileNameField";
    static constexpr const char* kEditButtonName = "profileEditButton";
    static constexpr const char* kCopyButtonName = "profileCopyButton";

    static ProfileWindow* create();
    using ModalWindow::init;
    bool init() override;

    // Store nickname, or User name when the nickname is empty.
    static std::string displayName();

    void editButtonDidTap();
    void copyButtonDidTap();

    engine::Sprite* getAvatar() const { return avatar_; }
    engine::TextField* getNameField() const { return name_; }
    kp::Layer* getUnderline() const { return underline_; }
    engine::Label* getCodeLabel() const { return code_; }
    engine::Label* getVersionLabel() const { return version_; }

    // The least room between the name and the edit button.
    static constexpr float kNameGap = 6;

  private:
    // A name wider than its room up to the edit button is clipped there (the field keeps that width).
    void fitName();
    engine::Sprite* box(float y, const std::string& caption, engine::Label*& value, const std::string& text);

    engine::Sprite* avatar_ = nullptr; // children of the panel
    engine::TextField* name_ = nullptr;
    engine::Button* edit_ = nullptr;
    kp::Layer* underline_ = nullptr;
    engine::Label* code_ = nullptr;
    engine::Label* version_ = nullptr;
};
