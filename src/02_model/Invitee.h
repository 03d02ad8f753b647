// One friend who signed up with the player's invitation code.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

struct Invitee {
    std::string ctime; // the date only: longer texts are cut to their first 10 characters
    std::string name;
    int32_t diamond = 0; // diamonds the player earned from this friend

    friend void from_json(const nlohmann::json& j, Invitee& invitee);
};
