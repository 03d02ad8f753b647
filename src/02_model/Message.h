// One unread message from the server.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

// Members keep their defaults for keys that were not read; fits() accepts an empty id as not
// given.
struct Message {
    std::string id;
    std::string content;
    std::string image;
    std::string title;
    std::string url;
    int32_t type = 0;

    friend void from_json(const nlohmann::json& j, Message& message);
};
