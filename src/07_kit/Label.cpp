/*
 * Wraps an engine label in a layer and keeps it centred. Text and font changes pass to the inner
 * label and then call updateContentSize, which sizes the node only while no size has been fixed.
 * Switching to a TTF font replaces the inner label, so a pointer from getLabelImpl should not be
 * kept across setFontName.
 */
#include "kit/Label.h"

#include "engine/graphics/Label.h"

namespace kp {

Label* Label::create() {
    return engine::createObject<Label>();
}

bool Label::init() {
    if (!Layer::init()) {
        return false;
    }
    impl_ = engine::Label::createWithSystemFont("", "", engine::Label::kDefaultFontSize);
    if (impl_ == nullptr) {
        return false;
    }
    impl_->setTextColor({0, 0, 0, 255});
    systemFontSize_ = impl_->getSystemFontSize();
    addChild(impl_, 1);
    return true;
}

const std::string& Label::getText() const {
    return impl_->getString();
}

void Label::setText(const std::string& text) {
    impl_->setString(text);
    updateContentSize();
}

void Label::updateContentSize() {
    if (!fixedSize_) {
        // This call goes through setContentSize, which sets fixedSize_, so the first measurement
        // is also the last.
        setContentSize(impl_->getContentSize());
    }
}

void Label::setContentSize(const engine::Size& size) {
    fixedSize_ = true;
    Layer::setContentSize(size);
    // impl_ is null until init has made it, and a size may be set before that.
    if (impl_ != nullptr) {
        impl_->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
}

void Label::setTextColor(const engine::Color4B& color) {
    impl_->setTextColor(color);
}

void Label::setFontName(const std::string& name, LabelType type) {
    switch (type) {
    case LabelType::System:
        impl_->setSystemFontName(name);
        break;
    case LabelType::TTF: {
        // The stored kind is always System, so the size carried over is the system font size.
        engine::Label* next = engine::Label::createWithTtf(impl_->getString(), name, systemFontSize_);
        // When the TTF label cannot be made, the current one stays in place with its text and
        // look.
        if (next == nullptr) {
            break;
        }
        next->setTextColor(impl_->getTextColor());
        next->setAnchorPoint(impl_->getAnchorPoint());
        next->setPosition(impl_->getPosition());
        // The old label may be freed by this removal, so its text, colour, anchor and position are
        // read beforehand.
        impl_->removeFromParent();
        impl_ = next;
        addChild(impl_, 1);
        break;
    }
    case LabelType::BMFont:
        break;
    }
    updateContentSize();
}

void Label::setFontSize(float size) {
    // Remembered even while a TTF text is shown: that text does not change, but the next switch to
    // TTF uses this size.
    systemFontSize_ = size;
    // A TTF text keeps its own size: only a system-font text follows the system size.
    if (impl_->getFontKind() == engine::Label::FontKind::System) {
        impl_->setSystemFontSize(size);
    }
    updateContentSize();
}

} // namespace kp
