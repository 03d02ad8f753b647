// The kind of a fruit: a small non-negative number that picks the fruit's images and the colour of
// its juice. Patterns use kinds 0 to 7.
#pragma once

#include <cstdint>

using FruitModel = int32_t;

inline constexpr FruitModel kFruitKindCount = 8;
