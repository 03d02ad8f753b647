// One entry of the public list of other players' recent withdrawals.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

struct Redeem {
    std::string ctime;
    std::string username;
    std::string amount; // currency sign followed by the integer price; empty unless both are given

    friend void from_json(const nlohmann::json& j, Redeem& redeem);
};
