// Settings-store keys of the persisted player state: "User" + "." + the field's key name, the same
// prefix for Player, Store and User alike.
#pragma once

#include <string>
#include <string_view>

inline std::string settingsKey(std::string_view field) {
    std::string key = "User.";
    key += field;
    return key;
}
