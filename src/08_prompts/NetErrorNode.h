// The notice shown while the device has no network connection: a message and a spinner turning once a
// second. It has no controls; the network-error rule (NetErrorRule) raises and lowers it.
#pragma once

#include "modal/Mask.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

class NetErrorNode : public kp::Mask {
  public:
    static constexpr const char* kMessage = "Net-error, please check your network connection";

    static NetErrorNode* create();
    bool init() override;

    void setContentSize(const engine::Size& size) override;

    engine::Sprite* getBackground() const { return background_; }
    engine::Label* getMessageLabel() const { return message_; }
    engine::Sprite* getSpinner() const { return spinner_; }

  private:
    engine::Sprite* background_ = nullptr; // a child of the mask; the others are its children
    engine::Label* message_ = nullptr;
    engine::Sprite* spinner_ = nullptr;
};
