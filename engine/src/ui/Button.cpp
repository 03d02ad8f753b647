/*
 * Draws a push button as one of three state images plus an optional title, all centred on the
 * content size. Images enter through placeImage, which may resize the button and then lays its
 * parts out again. A press-state change only records the state, zoom and dimming, and draw picks
 * these up later. The images and title are not added as children here: draw hands them the zoom,
 * colour and opacity and visits them itself.
 */
#include "engine/ui/Button.h"

namespace engine {

Button* Button::create() {
    return createObject<Button>();
}

// Returns an autoreleased button, or null when init fails, which includes a named image that
// cannot be loaded.
Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    auto* button = new Button();
    if (button->init(normal, pressed, disabled)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool Button::init() {
    return Widget::init();
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    return Button::init() && loadTextures(normal, pressed, disabled);
}

// An empty name clears the slot and counts as success, while a failed load returns false and
// leaves the slot's old image in place.
bool Button::loadImage(RefPtr<Sprite>& slot, const std::string& file, bool isNormal) {
    Sprite* sprite = nullptr;
    if (!file.empty()) {
        sprite = Sprite::createFromFile(file);
        if (sprite == nullptr) {
            return false;
        }
    }
    placeImage(slot, sprite, isNormal);
    return true;
}

// Unlike an empty file name, a null texture is a failure here and keeps the old image.
bool Button::loadTextureNormal(Texture* texture) {
    Sprite* sprite = texture != nullptr ? Sprite::createFromTexture(texture) : nullptr;
    if (sprite == nullptr) {
        return false;
    }
    placeImage(normal_, sprite, true);
    return true;
}

void Button::placeImage(RefPtr<Sprite>& slot, Sprite* sprite, bool isNormal) {
    if (sprite == nullptr) {
        slot.reset();
    } else {
        slot = sprite;
        // layoutImages places sprites by their middle, and the press zoom must grow them evenly
        // around it.
        slot->setAnchorPoint({0.5f, 0.5f});
    }
    // A size given by the caller outlasts a new normal image only if one of the two flags is set.
    // With adaptToContent_ on and a given size of 200x80, loading a 100x40 image shrinks the
    // button to 100x40, unless a flag keeps it at 200x80.
    const bool keepGivenSize = sizeGiven_ && (unifiedSize_ || layoutComponent_);
    const bool resize = isNormal && slot && adaptToContent_ && !keepGivenSize;
    if (resize) {
        setContentSizeDirect(slot->getImageSize());
    }
    // Runs after the resize because it reads the content size, and before onSizeChanged so that
    // overrides find the parts in place.
    layoutImages();
    if (resize) {
        onSizeChanged();
    }
}

bool Button::loadTextureNormal(const std::string& file) {
    return loadImage(normal_, file, true);
}
bool Button::loadTexturePressed(const std::string& file) {
    return loadImage(pressed_, file, false);
}
bool Button::loadTextureDisabled(const std::string& file) {
    return loadImage(disabled_, file, false);
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    bool ok = loadTextureNormal(normal);
    // The load stands left of the && so that it still runs after an earlier one failed.
    ok = loadTexturePressed(pressed) && ok;
    ok = loadTextureDisabled(disabled) && ok;
    return ok;
}

Size Button::getNormalImageSize() const {
    return normal_ ? normal_->getImageSize() : Size{};
}

void Button::setContentSize(const Size& size) {
    sizeGiven_ = true;
    // The button's own parts first, so a subclass's onSizeChanged sees them laid out (Widget's would
    // tell it before, and this tells it once).
    Node::setContentSize(size); // NOLINT(bugprone-parent-virtual-call)
    layoutImages();
    onSizeChanged();
}

void Button::layoutImages() {
    const Size& size = getContentSize();
    const Vec2 centre{size.width / 2, size.height / 2};
    const Size normalImage = getNormalImageSize();
    for (RefPtr<Sprite>* slot : {&normal_, &pressed_, &disabled_}) {
        Sprite* sprite = slot->get();
        if (sprite == nullptr) {
            continue;
        }
        Size shown = size;
        // With a 100x40 normal image shown at 200x40, a 110x44 pressed image becomes 220x44. With
        // unifiedSize_ set, or no normal image to divide by, the sprite just fills the button.
        if (slot != &normal_ && !unifiedSize_ && normal_ && normalImage.width > 0 && normalImage.height > 0) {
            // Keeps its proportion to the normal image, stretched the same way.
            Size own = sprite->getImageSize();
            shown = {own.width * size.width / normalImage.width,
                     own.height * size.height / normalImage.height};
        }
        sprite->setContentSize(shown);
        sprite->setPosition(centre);
    }
    if (title_) {
        title_->setPosition(centre);
    }
}

// A missing pressed or disabled image falls back to the normal one, which may itself be null, so
// callers must check.
Sprite* Button::getCurrentImage() const {
    switch (state_) {
    case State::Pressed:
        return pressed_ ? pressed_.get() : normal_.get();
    case State::Disabled:
        return disabled_ ? disabled_.get() : normal_.get();
    case State::Normal:
        break;
    }
    return normal_.get();
}

void Button::onPressStateChangedToNormal() {
    state_ = State::Normal;
    imageZoom_ = 1;
    setDimmed(false);
}

void Button::onPressStateChangedToPressed() {
    state_ = State::Pressed;
    // The zoom stands in for a missing pressed image: a zoom_ of 0.1 draws the button at 1.1 times
    // its size.
    imageZoom_ = (!pressed_ && pressedAction_) ? 1 + zoom_ : 1;
    setDimmed(false);
}

void Button::onPressStateChangedToDisabled() {
    state_ = State::Disabled;
    imageZoom_ = 1;
    // Without a disabled image the normal one is shown, so darkening is what marks the state.
    setDimmed(!disabled_);
}

void Button::setDimmed(bool dimmed) {
    // Dimming twice would save the already darkened colour as the one to restore.
    if (dimmed == dimmed_) {
        return;
    }
    dimmed_ = dimmed;
    if (dimmed) {
        undimmedColor_ = getColor();
        undimmedCascade_ = isCascadeColor();
        // Multiplies two channels as fractions of 255, in int so the product fits: 200 and 128
        // give 25600 / 255 = 100.
        const auto times = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
        setColor({times(undimmedColor_.r, kDimmedColor.r), times(undimmedColor_.g, kDimmedColor.g),
                  times(undimmedColor_.b, kDimmedColor.b)});
        setCascadeColor(true);
    } else {
        setColor(undimmedColor_);
        setCascadeColor(undimmedCascade_);
    }
}

// The title is made on first use by a setter; the getters never create it and answer with defaults
// instead.
Label* Button::ensureTitle() {
    if (!title_) {
        title_ = Label::createWithSystemFont("", "", Label::kDefaultFontSize);
        const Size& size = getContentSize();
        title_->setPosition(size.width / 2, size.height / 2);
    }
    return title_.get();
}

void Button::setTitleText(const std::string& text) {
    ensureTitle()->setString(text);
}
std::string Button::getTitleText() const {
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleColor(const Color3B& color) {
    ensureTitle()->setTextColor(Color4B(color, 255));
}

Color3B Button::getTitleColor() const {
    if (!title_) {
        return Color3B::white();
    }
    const Color4B& c = title_->getTextColor();
    return {c.r, c.g, c.b};
}

void Button::setTitleFontSize(float size) {
    Label* title = ensureTitle();
    if (title->getFontKind() == Label::FontKind::Ttf) {
        title->setTtfFont(title->getFontName(), size);
    } else {
        title->setSystemFontSize(size);
    }
}

float Button::getTitleFontSize() const {
    return title_ ? title_->getFontSize() : Label::kDefaultFontSize;
}

void Button::setTitleFontName(const std::string& font) {
    Label* title = ensureTitle();
    // The name must be longer than its extension and not start with a slash to count as a font
    // file; anything else is taken as a system font name.
    const bool ttf =
        font.size() > 4 && (font.ends_with(".ttf") || font.ends_with(".otf")) && font.front() != '/';
    if (ttf) {
        title->setTtfFont(font, title->getFontSize());
    } else {
        title->setSystemFontName(font);
    }
}

std::string Button::getTitleFontName() const {
    return title_ ? title_->getFontName() : std::string();
}

// Zoom, colour and opacity are copied on each draw, so changing them needs no update of the parts.
void Button::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color3B& color = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    if (Sprite* image = getCurrentImage()) {
        image->setScale(imageZoom_);
        image->setColor(color);
        image->setOpacity(opacity);
        image->visit(renderer, nodeToWorld);
    }
    if (title_ && !title_->getString().empty()) {
        title_->setScale(imageZoom_);
        title_->setColor(color);
        title_->setOpacity(opacity);
        title_->visit(renderer, nodeToWorld);
    }
}

} // namespace engine
