// One gift card on offer in the shop.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

struct Card {
    std::string area;
    int32_t diamond = 0; // price in diamonds
    std::string id;
    std::string name;
    std::string currency; // symbol shown before the price
    std::string currencyCode;
    std::string price;  // face value as text
    std::string imgUrl; // picture, fetched through the image cache
    int32_t isLock = 0; // flags: true when non-zero
    int32_t isSale = 0;
    int32_t isHot = 0;

    friend void from_json(const nlohmann::json& j, Card& card);
};
