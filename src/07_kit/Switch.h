// A two-image on/off toggle: a tap flips it and tells the change callback; setOn only shows the state.
// Until the first setOn both images show, the off image on top.
#pragma once

#include "engine/core/Node.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Sprite;
} // namespace engine

namespace kp {

class Switch : public engine::Node {
  public:
    static constexpr const char* kTouchName = "switchButton"; // the node a tap lands on
    using Callback = std::function<void(bool on)>;

    static Switch* create(const std::string& offImage, const std::string& onImage);
    using engine::Node::init;
    bool init(const std::string& offImage, const std::string& onImage);

    bool isOn() const { return on_; }
    // Shows the state without calling the callback.
    void setOn(bool on);
    // Replaces the change callback.
    void switchDidTap(Callback callback) { callback_ = std::move(callback); }
    // The toggle: flips, shows, then tells the callback.
    void changeButtonDidTap();

    // Both images and the touch catcher take the full size, centred.
    void setContentSize(const engine::Size& size) override;

    engine::Sprite* getOnImage() const { return onImage_; }
    engine::Sprite* getOffImage() const { return offImage_; }
    engine::Button* getTouchCatcher() const { return catcher_; }

  private:
    void show();

    engine::Sprite* onImage_ = nullptr; // children: on image, off image, catcher
    engine::Sprite* offImage_ = nullptr;
    engine::Button* catcher_ = nullptr;
    bool on_ = false;
    Callback callback_;
};

} // namespace kp
