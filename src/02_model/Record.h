// One past gift-card order of the player.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

struct Record {
    std::string ctime; // creation time as the server formats it
    std::string currency;
    float diamond = 0; // diamonds spent
    std::string id;
    std::string name; // card name
    std::string price;
    std::string rid;    // order reference
    int32_t status = 0; // order state code

    friend void from_json(const nlohmann::json& j, Record& record);
};
