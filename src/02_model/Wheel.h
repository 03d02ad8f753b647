// One reward slot of the lucky wheel, and the result of one spin.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

struct Wheel {
    int32_t type = 0;  // reward kind
    int32_t value = 0; // amount

    // Reads "resultType" and then "type", so "type" wins when both are there.
    friend void from_json(const nlohmann::json& j, Wheel& wheel);
};
