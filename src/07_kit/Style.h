// The game's fonts, colours and fixed texts that many screens share, in one place so that a screen's
// layout code names them instead of repeating the literal.
#pragma once

#include "engine/base/Color.h"

namespace kp::style {

// The rounded TTF font file of titles, captions and numbers.
inline constexpr const char* kRoundedFont = "Arial Rounded MT Bold.ttf";
// The system font file of badges and of the windows that ask for the system font.
inline constexpr const char* kSystemFont = "/system/fonts/Roboto-Black.ttf";

inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kBlack{0, 0, 0, 255};
// The amount labels of a currency pair on the screens that show one.
inline constexpr engine::Color4B kCurrencyText{229, 210, 176, 255};
// The dark text on the light window panels: captions, values, messages and typed text.
inline constexpr engine::Color4B kPanelText{66, 102, 109, 255};
// The text of the paged list windows' rows.
inline constexpr engine::Color4B kListRowText{65, 199, 186, 255};
// The placeholder text of the screens' edit fields.
inline constexpr engine::Color4B kFieldPlaceholder{193, 212, 182, 255};
// The dark vertical backdrop of the full-screen scenes, top to bottom.
inline constexpr engine::Color4B kBackdropTop{33, 33, 36, 255};
inline constexpr engine::Color4B kBackdropBottom{61, 61, 69, 255};

// The toast every screen shows after a failed server call or advertisement.
inline constexpr const char* kFailedOperationText = "Error, please try again.";

} // namespace kp::style
