// A one-line text field without a background (a name shown as plain text that can be edited, a code
// typed into a box drawn beneath it). It fits its text until it is given a size; Return ends editing.
#pragma once

#include "engine/ui/TextEntry.h"

#include <string>

namespace engine {

class TextField : public TextEntry {
  public:
    TextField() : TextEntry(false) {}
    static TextField* create();
    // `font` is a font file path or a mapped name, "" for the default system font.
    static TextField* create(const std::string& placeholder, const std::string& font, float fontSize);
    bool init() override;
    bool init(const std::string& placeholder, const std::string& font, float fontSize);
};

} // namespace engine
