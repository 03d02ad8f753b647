// The game's toast: a short text in a box at the centre of the visible area that goes away by itself
// after its duration and then runs an optional callback once. Every toast copies the look of one shared
// appearance object (white size-20 text in a black box, 1.0 s), so all toasts look alike. A toast takes
// no touches: taps go to whatever lies beneath it.
#pragma once

#include "engine/base/Color.h"
#include "engine/core/Node.h"

#include <functional>
#include <string>

namespace kp {

class Label;

class Alert : public engine::Node {
  public:
    using Callback = std::function<void()>;
    static constexpr int kZOrder = 10000;
    // The margin of the box around the text on every side.
    static constexpr float kMargin = 20;
    // The least room left between the box and each side of the visible area: a text too wide for one
    // line wraps, centred, so that the box never runs past the screen's edges.
    static constexpr float kEdgeGap = 10;

    // What every new toast copies. Held apart from any node, so the look is always there even when the
    // appearance object could not be built.
    struct Look {
        engine::Color4B textColor{255, 255, 255, 255};
        float fontSize = 20;
        std::string fontName; // "" = the engine's default system font
        engine::Color4B boxColor{0, 0, 0, 255};
        float duration = 1.0f;
    };

    // The shared appearance, created on first use and never shown. Never null: when its label cannot
    // be made it logs "Alert appearance init failure" and keeps (and lets callers change) its look all
    // the same, instead of stopping the program.
    static Alert* appearance();

    static Alert* create();
    bool init() override;

    // Forward to the label or store the value (the appearance stores them for later toasts).
    void setText(const std::string& text);
    void setTextColor(const engine::Color4B& color);
    void setFontSize(float size);
    void setFontName(const std::string& systemFontName);
    void setBackgroundColor(const engine::Color4B& color);
    void setDuration(float seconds) { look_.duration = seconds; }
    void setDismissCallback(Callback callback) { callback_ = std::move(callback); }

    const Look& getLook() const { return look_; }
    float getDuration() const { return look_.duration; }
    Label* getLabel() const { return label_; }

    // A toast of this text with the appearance's look and the callback, shown in `parent`. Returns it,
    // or null when nothing is shown (null parent, or no toast could be made).
    static Alert* alert(const std::string& text, engine::Node* parent, Callback dismissCallback = {});
    // Shows this toast in `parent` at z-order 10000, its box centred on the visible area whatever the
    // parent's place (a modal node sits at the visible origin already); a null parent shows nothing and
    // the callback never runs. After `duration` seconds: opacity 0, the callback, then the toast leaves
    // its parent.
    void alert(engine::Node* parent);

    // The node takes the size; the box becomes the text's size plus the margin on every side.
    void setContentSize(const engine::Size& size) override;

  private:
    void applyLook();

    Label* label_ = nullptr; // a child at z-order 2
    Look look_;
    Callback callback_;
};

} // namespace kp
