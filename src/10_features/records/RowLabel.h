// One text of a gift-record or withdrawal row: size 12 in the rows' colour, centred at (x, 19) of the
// 312 × 38 row, in the rounded TTF font or in the system font.
#pragma once

#include <string>

namespace engine {
class Label;
}

namespace records {

inline constexpr float kRowWidth = 312;
inline constexpr float kRowHeight = 38;
// The centres of the three columns.
inline constexpr float kLeftColumn = 51;
inline constexpr float kMiddleColumn = 156;
inline constexpr float kRightColumn = 261;

enum class RowFont { Rounded, System };

// Null when the label could not be made.
engine::Label* createRowLabel(const std::string& text, RowFont font, float x);

} // namespace records
