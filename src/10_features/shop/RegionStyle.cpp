/*
 * Makes the region name label in one shared style and leaves its position to the caller.
 */
#include "features/shop/RegionStyle.h"

#include "engine/graphics/Label.h"
#include "kit/Style.h"

namespace shop {

engine::Label* createRegionLabel(const std::string& text) {
    engine::Label* label = engine::Label::createWithTtf(text, kp::style::kRoundedFont, 17);
    if (label == nullptr) {
        return nullptr;
    }
    label->setTextColor(kp::style::kPanelText);
    label->setAnchorPoint({0, 0.5f});
    return label;
}

} // namespace shop
