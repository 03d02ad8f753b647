// A multi-line text box of a given size (the feedback form): the text wraps at the box's inner width,
// Return inserts a line break, and while editing the last lines stay in view. An optional nine-slice
// background image fills the box.
#pragma once

#include "engine/ui/TextEntry.h"

#include <optional>
#include <string>

namespace engine {

class TextBox : public TextEntry {
  public:
    static constexpr float kDefaultPadding = 8;

    TextBox() : TextEntry(true) {}
    // The background image through the search paths, cut by the insets (a third of the image on
    // each side without them); "" for none. Null when the image is missing.
    static TextBox* create(const Size& size, const std::string& backgroundImage = "",
                           std::optional<Insets> insets = std::nullopt);
    bool init() override;
    bool init(const Size& size, const std::string& backgroundImage, std::optional<Insets> insets);
};

} // namespace engine
