// The shop's one-line ticker of other players' withdrawals: the bar with its icon and "more" button,
// and a clip in which each text enters at the right edge and leaves by the left in 8 seconds, followed
// by a pause of 0 to 4 whole seconds, looping over the texts in order for as long as the shop lives.
// Until it has texts it stays empty and idle.
#pragma once

#include "engine/core/Node.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
class Sprite;
} // namespace engine

namespace kp {
class Button;
class Scissor;
} // namespace kp

class ShopTicker : public engine::Node {
  public:
    static constexpr engine::Size kSize{323, 36};
    static constexpr float kPassSeconds = 8;
    static constexpr int kPauseChoices = 5; // 0 to 4 whole seconds
    static constexpr const char* kMoreButtonName = "tickerMoreButton";
    static constexpr const char* kLabelName = "tickerLabel";

    static ShopTicker* create();
    bool init() override;

    // Runs when a touch on "more" ends.
    void setMoreHandler(std::function<void()> handler) { more_ = std::move(handler); }

    // Appends texts (the list is never cleared).
    void addTexts(const std::vector<std::string>& texts);
    // Scrolls the next text once, then pauses and starts the next; nothing while there are no texts.
    void startRoll();

    const std::vector<std::string>& getTexts() const { return texts_; }
    int32_t getIndex() const { return index_; }
    engine::Label* getLabel() const { return label_; }
    kp::Scissor* getClip() const { return clip_; }
    kp::Button* getMoreButton() const { return moreButton_; }
    engine::Sprite* getIcon() const { return icon_; }

  private:
    std::vector<std::string> texts_;
    int32_t index_ = 0; // counts the passes started
    std::function<void()> more_;
    engine::Sprite* icon_ = nullptr; // children of this node
    kp::Button* moreButton_ = nullptr;
    kp::Scissor* clip_ = nullptr;
    engine::Label* label_ = nullptr; // a child of the clip
};
