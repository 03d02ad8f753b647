// What the update and network-error prompts share: the 312 × 169 "force_node_bg.png" panel centred on
// the mask, and its message label (TTF, centred lines, wrapped, anchored at its top middle).
#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class Label;
class Node;
class Sprite;
} // namespace engine

namespace prompts {

inline constexpr engine::Size kForcePanelSize{312, 169};

// The panel sprite, named "promptPanel"; null when its image is missing.
engine::Sprite* createForcePanel();
// The message in the rounded TTF font at `fontSize`, wrapped at `wrapWidth`, centred.
engine::Label* createForceMessage(const std::string& text, float fontSize, float wrapWidth);

} // namespace prompts
