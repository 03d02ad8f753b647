// The lucky wheel's rules, apart from its nodes: which spin button shows, the slot labels, where a
// slot sits on the disc, which slot a result lands on and the angle the disc ends at.
#pragma once

#include "engine/base/Geometry.h"
#include "model/Wheel.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace wheel {

inline constexpr int kSlotCount = 6;
inline constexpr int kLabelTagBase = 777; // the label of slot i has tag 777 + i
inline constexpr float kSlotStep = 60;    // degrees between slots, counter-clockwise
inline constexpr float kSpinSeconds = 5;
inline constexpr float kSpinTurns = 3600; // ten turns backwards, of which the rotate-to keeps nine

struct ButtonStatus {
    bool freeVisible = false;
    bool adVisible = false;
    bool adEnabled = false;
};
// The first spin is free; the others need a video, up to the limit.
ButtonStatus buttonStatus(int32_t spinCount, int32_t spinLimit);

// The text of slot i: the value of reward i modulo the list's length; empty without rewards.
std::string slotText(const std::vector<Wheel>& rewards, int slot);

// The icon of slot i: the currency its reward pays ("coin.png" for coins, else "diamond.png"; the
// diamond without rewards).
std::string slotIcon(const std::vector<Wheel>& rewards, int slot);

// Where a slot's icon (factor 0.43) or label (0.72) sits, from the disc's centre: R × factor in the
// direction of 90° + 60°·i, counter-clockwise from the positive x axis.
engine::Vec2 slotOffset(float radius, float factor, int slot);
// The icon and the label are turned −60·i degrees (rotation is clockwise-positive).
inline float slotRotation(int slot) {
    return -kSlotStep * static_cast<float>(slot);
}

// The slot whose text is the value's decimal text; the last match wins, −1 when none matches.
int landingSlot(const std::array<std::string, kSlotCount>& slotTexts, int32_t value);

// The rotate-to target 60·d − 3600.
inline float targetAngle(int slot) {
    return kSlotStep * static_cast<float>(slot) - kSpinTurns;
}
// Where the disc ends when the rotate-to to targetAngle(slot) starts at startAngle: the engine reduces
// the start modulo 360 and corrects the difference once by ±360.
float finalAngle(float startAngle, int slot);

// Reward type 1 is coins; any other kind is paid as diamonds.
inline bool paysCoins(int32_t type) {
    return type == 1;
}

} // namespace wheel
