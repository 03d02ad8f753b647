#include "TextInputAdapter.h"

// Adapter point: until the engine's text input interface (engine/ui/TextInput.h) is in the tree no
// field can hold the focus, so keyboard text has nowhere to go and is dropped here.

void TextInputAdapter::insertText(const std::string&) {}

void TextInputAdapter::deleteBackward() {}

void TextInputAdapter::finishEditing() {}

bool TextInputAdapter::hasFocus() const {
    return false;
}
