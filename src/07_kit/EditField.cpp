/*
 * Builds the edit field from two parts: a sprite that draws the box and, as its child, an edit box
 * that takes the typing. Both come back in one struct, and placing the box places the field too.
 */
#include "kit/EditField.h"

#include "engine/graphics/Sprite.h"
#include "engine/ui/EditBox.h"
#include "kit/Style.h"

namespace kp {

EditField EditField::create(const engine::Size& size, const std::string& placeholder,
                            const std::string& name) {
    engine::Sprite* box = engine::Sprite::createFromFile("window_text_bg.png");
    engine::EditBox* field = engine::EditBox::create(size, "alpha_bg.png");
    if (box == nullptr || field == nullptr) {
        return {};
    }
    box->setAnchorPoint({0.5f, 1});
    box->setContentSize(size);

    field->setName(name);
    field->setFontSize(kFontSize);
    field->setTextColor(style::kPanelText);
    field->setPlaceholder(placeholder);
    field->setPlaceholderFont(style::kSystemFont, kFontSize);
    field->setPlaceholderColor(style::kFieldPlaceholder);
    field->setAnchorPoint({0, 0.5f});
    // Child positions count from the box's lower-left corner, so this point with the left-middle
    // anchor makes the field cover the box exactly.
    field->setPosition(0, size.height / 2);
    box->addChild(field);
    return {box, field};
}

} // namespace kp
