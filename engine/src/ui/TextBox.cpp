/*
 * Builds a text entry of fixed size with an optional background; the base init must run first,
 * because the background and the size both trigger a layout that uses the labels created there.
 */
#include "engine/ui/TextBox.h"

namespace engine {

TextBox* TextBox::create(const Size& size, const std::string& backgroundImage, std::optional<Insets> insets) {
    return createObject<TextBox>(size, backgroundImage, insets);
}

bool TextBox::init() {
    if (!TextEntry::init()) {
        return false;
    }
    setPadding({kDefaultPadding, kDefaultPadding, kDefaultPadding, kDefaultPadding});
    return true;
}

bool TextBox::init(const Size& size, const std::string& backgroundImage, std::optional<Insets> insets) {
    if (!init() || !setBackgroundImage(backgroundImage, insets)) {
        return false;
    }
    setContentSize(size);
    return true;
}

} // namespace engine
