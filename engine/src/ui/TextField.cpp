/*
 * Adds only ways to create a text entry; the styled init runs the base init first, because the
 * font, size and placeholder setters write to labels that are created there.
 */
#include "engine/ui/TextField.h"

namespace engine {

TextField* TextField::create() {
    return createObject<TextField>();
}

TextField* TextField::create(const std::string& placeholder, const std::string& font, float fontSize) {
    return createObject<TextField>(placeholder, font, fontSize);
}

bool TextField::init() {
    return TextEntry::init();
}

bool TextField::init(const std::string& placeholder, const std::string& font, float fontSize) {
    if (!TextEntry::init()) {
        return false;
    }
    setFontName(font);
    setFontSize(fontSize);
    setPlaceholder(placeholder);
    return true;
}

} // namespace engine
