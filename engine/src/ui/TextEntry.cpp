/*
 * Holds an editable UTF-8 string and shows it through a text label, a placeholder label and a thin
 * caret layer. Edits come from the shared TextInput, which also decides which entry has the focus
 * and calls didGainFocus and didLoseFocus in return. Changes of text, font, padding or size end in
 * relayout, which works out visibility, box size and positions from the stored fields. The setters
 * write to the labels directly, so init must have succeeded before they are used. Typed edits
 * report Changed to the callback, while setText does not.
 */
#include "engine/ui/TextEntry.h"

#include "engine/assets/TextLayout.h"
#include "engine/graphics/ColorLayer.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Utf8Text.h"

#include <algorithm>

namespace engine {
namespace {

// Names the blink timer, so that didLoseFocus can stop what restartBlink scheduled.
const std::string kBlinkKey = "caret";

// Gives the x where content of `width` starts. With left 10, room 100 and width 40, Center gives
// 40, Right 70 and Left 10. A width of 0 gives the place of the caret in an empty entry.
float leftEdgeFor(TextHAlignment align, float left, float room, float width) {
    switch (align) {
    case TextHAlignment::Center:
        return left + (room - width) / 2;
    case TextHAlignment::Right:
        return left + room - width;
    case TextHAlignment::Left:
        break;
    }
    return left;
}

} // namespace

TextEntry::~TextEntry() {
    if (focused_) {
        // Uses forget, not release: release would take a reference to this object and call
        // didLoseFocus on it while it is being destroyed.
        TextInput::shared().forget(this);
    }
}

bool TextEntry::init() {
    if (!Widget::init()) {
        return false;
    }
    textLabel_ = Label::createWithSystemFont("", fontName_, fontSize_);
    placeholderLabel_ = Label::createWithSystemFont("", fontName_, fontSize_);
    caret_ = ColorLayer::create(textColor_, kCaretWidth, 0);
    if (textLabel_ == nullptr || placeholderLabel_ == nullptr || caret_ == nullptr) {
        return false;
    }
    textLabel_->setTextColor(textColor_);
    placeholderLabel_->setTextColor(placeholderColor_);
    caret_->setVisible(false);
    addChild(placeholderLabel_.get(), 1);
    addChild(textLabel_.get(), 1);
    addChild(caret_.get(), 2);
    // A sized control shows only what fits inside it.
    setClippingEnabled(true);
    // Must come before relayout, which needs lineHeight_ for the height of the box and the
    // position of the caret.
    refreshCaretMetrics();
    relayout();
    return true;
}

// ---------------------------------------------------------------- text and style

std::string TextEntry::clampToLimit(std::string text) const {
    // A limit of 0 means no limit. The cut falls between code points, never inside one.
    if (maxLength_ > 0) {
        text.resize(utf8::prefixBytes(text, maxLength_));
    }
    return text;
}

void TextEntry::setText(const std::string& text) {
    // Cleaning comes first, so dropped characters do not use up the limit and CR LF counts as one.
    text_ = clampToLimit(utf8::cleanInput(text, multiLine_));
    textLabel_->setString(text_);
    restartBlink();
    relayout();
}

std::size_t TextEntry::getLength() const {
    return utf8::codePointCount(text_);
}

void TextEntry::setMaxLength(std::size_t codePoints) {
    maxLength_ = codePoints;
    // Lowering the limit shortens the present text at once, without a Changed report.
    std::string clamped = clampToLimit(text_);
    if (clamped != text_) {
        text_ = std::move(clamped);
        textLabel_->setString(text_);
        relayout();
    }
}

void TextEntry::setPlaceholder(const std::string& text) {
    placeholder_ = utf8::cleanInput(text, multiLine_);
    placeholderLabel_->setString(placeholder_);
    relayout();
}

void TextEntry::setPlaceholderColor(const Color4B& color) {
    placeholderColor_ = color;
    placeholderLabel_->setTextColor(color);
}

void TextEntry::setPlaceholderFont(const std::string& font, float size) {
    placeholderFontName_ = font;
    placeholderFontSet_ = true;
    // Without a positive size only the font name changes, and the placeholder keeps the size it
    // had or goes on following the text.
    if (size > 0) {
        placeholderFontSize_ = size;
        placeholderSizeSet_ = true;
    }
    applyPlaceholderStyle();
    relayout();
}

void TextEntry::setPlaceholderFontSize(float size) {
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(size > 0)) {
        return;
    }
    placeholderFontSize_ = size;
    placeholderSizeSet_ = true;
    applyPlaceholderStyle();
    relayout();
}

float TextEntry::getPlaceholderFontSize() const {
    // Until it gets a size of its own the placeholder follows the text font, which is why
    // setFontSize also reapplies the placeholder style.
    return placeholderSizeSet_ ? placeholderFontSize_ : fontSize_;
}

std::string TextEntry::getPlaceholderFontName() const {
    return placeholderFontSet_ ? placeholderFontName_ : fontName_;
}

void TextEntry::applyPlaceholderStyle() {
    placeholderLabel_->setSystemFontName(getPlaceholderFontName());
    placeholderLabel_->setSystemFontSize(getPlaceholderFontSize());
    placeholderLabel_->setTextColor(placeholderColor_);
}

void TextEntry::setTextColor(const Color4B& color) {
    textColor_ = color;
    textLabel_->setTextColor(color);
    caret_->setColor({color.r, color.g, color.b});
    caret_->setOpacity(color.a);
}

void TextEntry::setFontName(const std::string& font) {
    fontName_ = font;
    textLabel_->setSystemFontName(font);
    applyPlaceholderStyle();
    refreshCaretMetrics();
    relayout();
}

void TextEntry::setFontSize(float size) {
    if (!(size > 0)) {
        return;
    }
    fontSize_ = size;
    textLabel_->setSystemFontSize(size);
    applyPlaceholderStyle();
    refreshCaretMetrics();
    relayout();
}

void TextEntry::setTextHorizontalAlignment(TextHAlignment align) {
    hAlign_ = align;
    textLabel_->setHorizontalAlignment(align);
    placeholderLabel_->setHorizontalAlignment(align);
    relayout();
}

void TextEntry::setPadding(const Insets& padding) {
    padding_ = padding;
    relayout();
}

bool TextEntry::setBackgroundImage(const std::string& image, std::optional<Insets> insets) {
    // An empty name removes the background and counts as success. A failed load returns before
    // setBackground, so the previous image stays.
    if (image.empty()) {
        setBackground(nullptr);
        return true;
    }
    NineSliceSprite* sprite =
        insets ? NineSliceSprite::createFromFile(image, *insets) : NineSliceSprite::createFromFile(image);
    if (sprite == nullptr) {
        return false;
    }
    setBackground(sprite);
    return true;
}

void TextEntry::setBackground(NineSliceSprite* background) {
    if (background_ != nullptr) {
        background_->removeFromParent();
    }
    background_ = background;
    if (background_ != nullptr) {
        // Pinned to the bottom-left corner, so relayout only has to resize it; the order -1 keeps
        // it beneath the labels (1) and the caret (2).
        background_->setAnchorPoint({0, 0});
        background_->setPosition(0, 0);
        addChild(background_.get(), -1);
    }
    relayout();
}

void TextEntry::refreshCaretMetrics() {
    // The caret spans one line of the text font, whatever the text holds.
    TextLayout probe = TextLayout::compute("Ag", textLabel_->getStyle());
    lineHeight_ = probe.fontHeight();
    lineAdvance_ = probe.lineHeight();
    caret_->setContentSize({kCaretWidth, lineHeight_});
}

// ---------------------------------------------------------------- size and layout

void TextEntry::setContentSize(const Size& size) {
    // Set before the base call, which runs relayout: with the flag still false, relayout would
    // replace the given size with one fitted to the text.
    fixedSize_ = true;
    Widget::setContentSize(size); // runs onSizeChanged
}

void TextEntry::onSizeChanged() {
    relayout();
}

// The order matters: visibility decides which label counts, the wrap width changes label sizes,
// those set the box size, and positions depend on that box.
void TextEntry::relayout() {
    const bool empty = text_.empty();
    textLabel_->setVisible(!empty);
    placeholderLabel_->setVisible(empty && !placeholder_.empty());
    const Insets& pad = padding_;

    if (multiLine_) {
        // A sized box wraps at its inner width; a box that fits its text breaks only at line breaks.
        const float wrap = fixedSize_ ? std::max(1.f, getContentSize().width - pad.left - pad.right) : 0;
        for (Label* label : {textLabel_.get(), placeholderLabel_.get()}) {
            if (label->getMaxLineWidth() != wrap) { // each change lays the text out again
                label->setMaxLineWidth(wrap);
            }
        }
    }
    if (!fixedSize_) {
        Size text = empty ? Size{} : textLabel_->getContentSize();
        Size hint = placeholderLabel_->isVisible() ? placeholderLabel_->getContentSize() : Size{};
        // A single-line box takes its height from the placeholder or the font line, not from the
        // text label.
        float lines = multiLine_ ? std::max(text.height, hint.height) : hint.height;
        // Room for the caret is always included, so gaining focus does not widen the box.
        // setContentSize would be wrong here: it marks the size as fixed and runs relayout again.
        setContentSizeDirect({std::max(text.width, hint.width) + kCaretWidth + pad.left + pad.right,
                              std::max(lines, lineHeight_) + pad.top + pad.bottom});
    }
    const Size size = getContentSize();
    if (background_ != nullptr) {
        background_->setContentSize(size);
    }
    const float left = pad.left;
    const float room = std::max(0.f, size.width - pad.left - pad.right);
    const float bottom = pad.bottom;
    const float top = size.height - pad.top;
    // Only a focused entry gives up room for the caret, so focus changes need a new layout:
    // right-aligned text moves left by the caret width.
    const float caretRoom = focused_ ? kCaretWidth : 0;

    Vec2 caretAt; // bottom-left of the caret
    if (!multiLine_) {
        const float midY = (bottom + top) / 2;
        auto place = [&](Label* label, bool followEnd) {
            const float width = label->getContentSize().width;
            float x = leftEdgeFor(hAlign_, left, room - caretRoom, width);
            // With left 10, room 100, caret 2 and width 150, following the end gives x = -42: the
            // text ends at 108, the caret fills the last 2 units, and clipping hides the start.
            if (width > room - caretRoom) {
                // Too long: the end (with the caret) while editing, else the start.
                x = followEnd ? left + room - caretRoom - width : left;
            }
            label->setAnchorPoint({0, 0.5f});
            label->setPosition(x, midY);
            return x + width;
        };
        place(placeholderLabel_.get(), false);
        const float end = place(textLabel_.get(), focused_);
        // An empty entry puts the caret where text of no width would start, however wide the
        // placeholder is.
        caretAt = {empty ? leftEdgeFor(hAlign_, left, room - caretRoom, 0) : end, midY - lineHeight_ / 2};
    } else {
        auto place = [&](Label* label, bool followEnd) {
            const Size s = label->getContentSize();
            float y = top;
            // The anchor is the top-left corner, so y is the label's top edge. With bottom 5, top
            // 65 and height 100, y becomes 105 and the last line rests on the bottom padding.
            if (followEnd && s.height > top - bottom) {
                y = bottom + s.height; // the last lines while editing
            }
            const float x = leftEdgeFor(hAlign_, left, room, std::min(s.width, room));
            label->setAnchorPoint({0, 1});
            label->setPosition(x, y);
            return Vec2{x, y};
        };
        place(placeholderLabel_.get(), false);
        const Vec2 origin = place(textLabel_.get(), focused_);
        if (empty) {
            caretAt = {leftEdgeFor(hAlign_, left, room - caretRoom, 0), top - lineHeight_};
        } else {
            // After the last character of the last line, as the label laid it out.
            TextLayout layout = TextLayout::compute(text_, textLabel_->getStyle());
            const std::size_t last = layout.lineCount() - 1;
            const Vec2 line = layout.lineOrigin(last, hAlign_, TextVAlignment::Top);
            // The limit keeps the caret inside the padding when the last line fills the width. The
            // line's y counts down from the label's top, so it is subtracted, as is the caret
            // height: 65 - 40 - 20 puts the caret at 5.
            caretAt = {std::min(origin.x + line.x + layout.lines()[last].width, left + room - caretRoom),
                       origin.y - line.y - lineHeight_};
        }
    }
    caret_->setPosition(caretAt);
}

// ---------------------------------------------------------------- focus

bool TextEntry::focus() {
    if (!isEnabled() || !isRunning() || !isVisibleInTree()) {
        return false;
    }
    // The result tells whether this entry holds the focus afterwards, since callbacks run on the
    // way may move it elsewhere.
    return TextInput::shared().focus(this);
}

void TextEntry::endEditing() {
    // focused_ is not cleared here: TextInput calls didLoseFocus, which does that. For an entry
    // without the focus nothing happens.
    TextInput::shared().release(this, true);
}

bool TextEntry::isFocused() const {
    return focused_;
}

void TextEntry::didGainFocus() {
    focused_ = true;
    restartBlink();
    relayout();
    // Reported last, because the callback may end editing or change the text and needs to find the
    // focus state complete.
    report(EditEvent::Began);
}

void TextEntry::didLoseFocus(bool reportEnd) {
    focused_ = false;
    unschedule(kBlinkKey);
    caretOn_ = false;
    caret_->setVisible(false);
    // Takes back the caret's room and shows overlong text from its start again.
    relayout();
    if (reportEnd) {
        report(EditEvent::Ended);
    }
}

void TextEntry::restartBlink() {
    if (!focused_) {
        return;
    }
    // Shown at once after every change, then blinking.
    caretOn_ = true;
    caret_->setVisible(true);
    schedule(
        [this](float) {
            caretOn_ = !caretOn_;
            caret_->setVisible(caretOn_);
        },
        kCaretBlinkInterval, kBlinkKey);
}

void TextEntry::setEnabled(bool enabled) {
    // The base call comes first, so a callback run by endEditing finds the entry already disabled.
    Widget::setEnabled(enabled);
    if (!enabled && focused_) {
        endEditing();
    }
}

void TextEntry::onExit() {
    Widget::onExit();
    if (focused_) {
        // Leaving the scene gives up the focus without an Ended report.
        TextInput::shared().release(this, false);
    }
}

void TextEntry::onTouchEnded(Touch& touch) {
    // A tap (the touch this control followed ends inside it, not taken over by a scrolling parent)
    // focuses it.
    const bool tap = hasActiveTouch() && isEnabled() && isTouchEnabled() && hitTest(touch.getLocation());
    Widget::onTouchEnded(touch);
    // Checked again because the callbacks run by the base may have removed the entry from the
    // scene.
    if (tap && isRunning()) {
        focus();
    }
}

// ---------------------------------------------------------------- typing

void TextEntry::insertText(std::string_view utf8) {
    std::string piece = utf8::cleanInput(utf8, multiLine_);
    if (maxLength_ > 0) {
        const std::size_t have = utf8::codePointCount(text_);
        // With a limit of 5 and 3 code points present, a piece of 4 is cut to its first 2. The
        // test for a full entry keeps the unsigned subtraction from wrapping around.
        piece.resize(have >= maxLength_ ? 0 : utf8::prefixBytes(piece, maxLength_ - have));
    }
    if (piece.empty()) {
        return;
    }
    text_ += piece;
    textLabel_->setString(text_);
    restartBlink();
    relayout();
    report(EditEvent::Changed);
}

void TextEntry::deleteBackward() {
    // Removes one code point, so a symbol made of several takes several calls. Empty text reports
    // nothing.
    if (!utf8::popBack(text_)) {
        return;
    }
    textLabel_->setString(text_);
    restartBlink();
    relayout();
    report(EditEvent::Changed);
}

void TextEntry::pressReturn() {
    if (multiLine_) {
        // Goes through insertText, so the line break counts towards the limit and is reported as a
        // change.
        insertText("\n");
    } else {
        endEditing();
    }
}

void TextEntry::report(EditEvent event) {
    if (callback_) {
        // Keeps the entry alive if the callback drops the last other reference to it.
        RefPtr<TextEntry> hold(this);
        auto callback = callback_; // the callback may replace itself
        callback(this, event);
    }
}

} // namespace engine
