// One gift-shop region: the server lists regions as bare strings.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

struct Area {
    std::string name;

    // A JSON string gives its text; anything else leaves the name empty.
    friend void from_json(const nlohmann::json& j, Area& area);
    bool operator==(const Area&) const = default;
};
