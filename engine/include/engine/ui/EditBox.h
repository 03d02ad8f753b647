// A one-line edit field of a given size on a nine-slice background image (the e-mail, phone and
// invitation-code fields), with a little padding between the box's edges and the text. Return ends
// editing.
#pragma once

#include "engine/ui/TextEntry.h"

#include <optional>
#include <string>

namespace engine {

class EditBox : public TextEntry {
  public:
    static constexpr float kDefaultPadding = 4;

    EditBox() : TextEntry(false) {}
    // The background image through the search paths, cut by the insets (a third of the image on
    // each side without them); "" for none. Null when the image is missing.
    static EditBox* create(const Size& size, const std::string& backgroundImage,
                           std::optional<Insets> insets = std::nullopt);
    bool init() override;
    bool init(const Size& size, const std::string& backgroundImage, std::optional<Insets> insets);
};

} // namespace engine
