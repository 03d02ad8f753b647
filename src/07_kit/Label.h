// A text on a kp::Layer: the node sizes itself to its first text and keeps that size from then on
// (later texts stay centred on the same point), or keeps the size its owner gave it. The text can be
// switched from the system font to a TTF font file; callers set colour and size first, the font last.
// Any sizing counts as the first: a font size or font set before the first text fixes the node at the
// empty text's size (the text still shows, centred on the node), so a label that needs its box sized
// to its text gets the text first, or its size from the owner.
#pragma once

#include "kit/Layer.h"

#include <string>

namespace engine {
class Label;
}

namespace kp {

class Label : public Layer {
  public:
    enum class LabelType { System = 0, TTF = 1, BMFont = 2 };

    static Label* create();
    bool init() override;

    virtual void setText(const std::string& text);
    virtual void setTextColor(const engine::Color4B& color);
    // System: the system font name. TTF: the text moves to a TTF label of that font file at the
    // current system font size. BMFont: nothing is switched. The stored kind stays System.
    virtual void setFontName(const std::string& name, LabelType type);
    // The system font size (what a later switch to TTF takes).
    virtual void setFontSize(float size);

    // Sizes the node to the text, unless the size is fixed.
    void updateContentSize();
    // Fixes the size, sizes the background and centres the text.
    void setContentSize(const engine::Size& size) override;

    bool isFixedSize() const { return fixedSize_; }
    LabelType getLabelType() const { return type_; }
    engine::Label* getLabelImpl() const { return impl_; }
    const std::string& getText() const;

  private:
    engine::Label* impl_ = nullptr; // a child at z-order 1
    bool fixedSize_ = false;
    LabelType type_ = LabelType::System;
    float systemFontSize_ = 0;
};

} // namespace kp
