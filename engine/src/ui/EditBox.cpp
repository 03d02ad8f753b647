/*
 * Builds a text entry on a background image: the init with a size runs the plain one first for the
 * default padding, then sets the image, and applies the size last.
 */
#include "engine/ui/EditBox.h"

namespace engine {

EditBox* EditBox::create(const Size& size, const std::string& backgroundImage, std::optional<Insets> insets) {
    return createObject<EditBox>(size, backgroundImage, insets);
}

bool EditBox::init() {
    if (!TextEntry::init()) {
        return false;
    }
    setPadding({kDefaultPadding, kDefaultPadding, 0, 0});
    return true;
}

bool EditBox::init(const Size& size, const std::string& backgroundImage, std::optional<Insets> insets) {
    if (!init() || !setBackgroundImage(backgroundImage, insets)) {
        return false;
    }
    setContentSize(size);
    return true;
}

} // namespace engine
