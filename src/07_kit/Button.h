// The game's button: a button widget whose added children (title, icons, badges) follow a press with a
// short zoom-and-spread animation and return exactly to where they were, however fast the taps come.
// Each child's rest position and scale are recorded on its first press and reused afterwards.
#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/Button.h"

#include <map>
#include <string>

namespace kp {

class Label;

class Button : public engine::Button {
  public:
    // The tag of every press animation: a new one replaces the running one of the same child only.
    static constexpr int kPressActionTag = 0x6b704275;
    static constexpr float kPressDuration = 0.05f;

    // Without images, or with a normal image only (no pressed or disabled image).
    static Button* create();
    static Button* create(const std::string& normalImage);
    bool init() override;
    bool initWithImage(const std::string& normalImage);

    // The first call creates the title: a kp::Label of the button's size, centred, text centred.
    void setTitleText(const std::string& text) override;
    Label* getTitleLabel() const { return title_; }

    // The title label takes the same size and stays centred.
    void setContentSize(const engine::Size& size) override;

    // The recorded rest and pressed states of a child (tests); false when it was never pressed.
    bool restStateOf(const engine::Node* child, engine::Vec2* position, float* scale) const;

  protected:
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToDisabled() override;

  private:
    struct Record {
        engine::RefPtr<engine::Node> child; // held, so that a new child never inherits a gone one's record
        engine::Vec2 rest;
        engine::Vec2 pressed;
        float restScale = 1;
    };
    std::map<const engine::Node*, Record> records_;
    Label* title_ = nullptr; // a child of this button
};

} // namespace kp
