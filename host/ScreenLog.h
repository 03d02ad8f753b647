// The terminal's one line per screen change: the running scene and the modal screen over it, printed
// when either changes ("screen: GameScene, WheelNode"; "screen: GameScene" when it closes).
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine

class ScreenLog {
  public:
    using Print = std::function<void(const std::string&)>;
    explicit ScreenLog(Print print) : print_(std::move(print)) {}

    // Called after every frame; names are worked out only when something changed.
    void check();

  private:
    Print print_;
    const engine::Scene* scene_ = nullptr;
    const engine::Node* modal_ = nullptr;
};
