/*
 * Makes the styled, positioned text label that list rows share; the caller adds it to its row.
 */
#include "features/records/RowLabel.h"

#include "engine/graphics/Label.h"
#include "kit/Style.h"

namespace records {

engine::Label* createRowLabel(const std::string& text, RowFont font, float x) {
    constexpr float kFontSize = 12;
    engine::Label* label = font == RowFont::Rounded
                               ? engine::Label::createWithTtf(text, kp::style::kRoundedFont, kFontSize)
                               : engine::Label::createWithSystemFont(text, kp::style::kSystemFont, kFontSize);
    if (label == nullptr) {
        return nullptr;
    }
    label->setTextColor(kp::style::kListRowText);
    // Anchored at its middle, so x is the column's centre whatever the text's length, and y is 38
    // / 2 = 19.
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(x, kRowHeight / 2);
    return label;
}

} // namespace records
