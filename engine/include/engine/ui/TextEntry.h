// The common base of the text entry controls (TextField, EditBox, TextBox): the edited text and its
// placeholder with their fonts and colours, an optional nine-slice background, inner padding, a
// length limit, a blinking caret while focused, and the focus through which TextInput routes typed
// text. A tap on the control focuses it; text, backspace and Return arrive through TextInput. Text is
// UTF-8 and every count is in code points.
//
// Sizing: until the owner gives a size the control fits its text (or its placeholder while empty).
// Once sized it keeps that size and clips what does not fit: a one-line control shows the end of a
// long text while focused, a multi-line one wraps at its width and shows the last lines while focused.
#pragma once

#include "engine/assets/TextStyle.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/NineSliceSprite.h"
#include "engine/ui/Widget.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TextInput;

class TextEntry : public Widget {
  public:
    enum class EditEvent { Began, Changed, Ended };
    using EditCallback = std::function<void(TextEntry* sender, EditEvent event)>;

    static constexpr float kCaretWidth = 2;
    static constexpr float kCaretBlinkInterval = 0.5f;

    ~TextEntry() override;
    bool init() override;

    // The text as it stands; setting it does not report Changed. One-line controls turn line breaks
    // into spaces; the length limit applies.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    bool isEmpty() const { return text_.empty(); }

    // Shown while the text is empty (focused or not).
    void setPlaceholder(const std::string& text);
    const std::string& getPlaceholder() const { return placeholder_; }
    void setPlaceholderColor(const Color4B& color);
    const Color4B& getPlaceholderColor() const { return placeholderColor_; }
    // Until set, the placeholder uses the text's font and size. Sizes of 0 or less are ignored.
    void setPlaceholderFont(const std::string& font, float size);
    void setPlaceholderFontSize(float size);
    float getPlaceholderFontSize() const;
    std::string getPlaceholderFontName() const;

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    // A font file path or a name the font mapping knows; "" is the default system font.
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size); // ignored when 0 or less
    float getFontSize() const { return fontSize_; }

    // Most code points the text may hold; 0 for no limit. A shorter limit trims the text.
    void setMaxLength(std::size_t codePoints);
    std::size_t getMaxLength() const { return maxLength_; }
    std::size_t getLength() const;

    // Where a one-line text sits across the control (left by default).
    void setTextHorizontalAlignment(TextHAlignment align);
    TextHAlignment getTextHorizontalAlignment() const { return hAlign_; }
    // Space between the control's edges and its text.
    void setPadding(const Insets& padding);
    const Insets& getPadding() const { return padding_; }
    bool isMultiLine() const { return multiLine_; }
    // A nine-slice background stretched to the control: the image through the search paths, cut by
    // the insets (a third of the image on each side without them); "" removes it. False, keeping the
    // old background, when the image is missing.
    bool setBackgroundImage(const std::string& image, std::optional<Insets> insets = std::nullopt);

    // Starts editing: TextInput sends typed text here. False when disabled, hidden or off stage.
    bool focus();
    // Stops editing (reports Ended); nothing when not focused.
    void endEditing();
    bool isFocused() const;
    // Began when editing starts, Changed after typing or backspace changed the text, Ended when
    // editing stops (Return in a one-line control, a tap elsewhere, another control focused, disabling).
    // Leaving the stage drops the focus without a report.
    void addEventListener(EditCallback callback) { callback_ = std::move(callback); }

    // Disabling stops editing; a disabled control cannot be focused.
    void setEnabled(bool enabled) override;
    // Fixes the size (no more fitting to the text).
    void setContentSize(const Size& size) override;
    bool hasFixedSize() const { return fixedSize_; }

    // Parts, for layout checks.
    Label* getTextLabel() const { return textLabel_.get(); }
    Label* getPlaceholderLabel() const { return placeholderLabel_.get(); }
    Node* getCaret() const { return caret_.get(); }
    NineSliceSprite* getBackground() const { return background_.get(); }

    void onExit() override;

  protected:
    explicit TextEntry(bool multiLine) : multiLine_(multiLine) {}
    void onTouchEnded(Touch& touch) override;
    void onSizeChanged() override;

  private:
    friend class TextInput;
    // What TextInput delivers to the focused control.
    void insertText(std::string_view utf8);
    void deleteBackward();
    void pressReturn();
    // Called by TextInput when the focus arrives or leaves.
    void didGainFocus();
    void didLoseFocus(bool report);

    void setBackground(NineSliceSprite* background);
    void report(EditEvent event);
    void applyPlaceholderStyle();
    void refreshCaretMetrics();
    void restartBlink();
    void relayout();
    std::string clampToLimit(std::string text) const;

    const bool multiLine_;
    std::string text_;
    std::string placeholder_;
    Color4B textColor_{255, 255, 255, 255};
    Color4B placeholderColor_{166, 166, 166, 255};
    std::string fontName_;
    float fontSize_ = Label::kDefaultFontSize;
    std::string placeholderFontName_;
    float placeholderFontSize_ = Label::kDefaultFontSize;
    bool placeholderFontSet_ = false;
    bool placeholderSizeSet_ = false;
    std::size_t maxLength_ = 0;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    Insets padding_;
    bool fixedSize_ = false;
    bool focused_ = false;
    bool caretOn_ = false;
    float lineHeight_ = 0;  // one line's glyph box in the text font
    float lineAdvance_ = 0; // distance between baselines
    RefPtr<Label> textLabel_;
    RefPtr<Label> placeholderLabel_;
    RefPtr<Node> caret_;
    RefPtr<NineSliceSprite> background_;
    EditCallback callback_;
};

} // namespace engine
