// The look of a region's name, shared by the shop's region box and the rows of its region list: the
// rounded TTF font at 17 in (66, 102, 109), anchored at its left middle.
#pragma once

#include <string>

namespace engine {
class Label;
}

namespace shop {

// Null when the label could not be made.
engine::Label* createRegionLabel(const std::string& text);

} // namespace shop
