/*
 * Works out, without keeping any state, what the wheel shows and where it stops. The slot texts
 * feed landingSlot, and the slot it finds sets the angle the disc turns to.
 */
#include "features/wheel/WheelRules.h"

#include "engine/core/RotateActions.h"

#include <cmath>
#include <numbers>

namespace wheel {

ButtonStatus buttonStatus(int32_t spinCount, int32_t spinLimit) {
    ButtonStatus status;
    // The limit is not looked at here, so the first spin is free even with a limit of 0.
    if (spinCount < 1) {
        status.freeVisible = true;
        return status;
    }
    status.adVisible = true;
    status.adEnabled = spinCount < spinLimit;
    return status;
}

std::string slotText(const std::vector<Wheel>& rewards, int slot) {
    if (rewards.empty() || slot < 0) {
        return "";
    }
    // A short list repeats around the disc: with 4 rewards, slot 5 shows reward 5 % 4 = 1.
    return std::to_string(rewards[static_cast<std::size_t>(slot) % rewards.size()].value);
}

std::string slotIcon(const std::vector<Wheel>& rewards, int slot) {
    if (rewards.empty() || slot < 0) {
        return "diamond.png";
    }
    return paysCoins(rewards[static_cast<std::size_t>(slot) % rewards.size()].type) ? "coin.png"
                                                                                    : "diamond.png";
}

engine::Vec2 slotOffset(float radius, float factor, int slot) {
    const double radians = (90.0 + kSlotStep * slot) * std::numbers::pi / 180.0;
    const double distance = static_cast<double>(radius) * factor;
    return {static_cast<float>(distance * std::cos(radians)),
            static_cast<float>(distance * std::sin(radians))};
}

int landingSlot(const std::array<std::string, kSlotCount>& slotTexts, int32_t value) {
    const std::string wanted = std::to_string(value);
    int slot = -1;
    // Runs to the end so that the last match wins: texts 10, 20, 10 and value 10 give slot 2.
    for (int i = 0; i < kSlotCount; ++i) {
        if (slotTexts[static_cast<std::size_t>(i)] == wanted) {
            slot = i;
        }
    }
    return slot;
}

float finalAngle(float startAngle, int slot) {
    float start = 0;
    // turnFor also fills in the reduced start, so it has to run before the sum.
    const float turn = engine::RotateTo::turnFor(startAngle, targetAngle(slot), &start);
    return start + turn;
}

} // namespace wheel
