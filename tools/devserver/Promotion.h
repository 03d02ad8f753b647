// The promotion-config server's answer: which application the game advertises, where it is
// downloaded and its two pictures, all served by the promotion port itself.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace devserver {

// {"appName", "downloadUrl", "promotionalImage", "adImage"}, a plain object (no "errno" wrapping).
nlohmann::json promotionConfig(const std::string& promoBaseUrl, const std::string& appName);

} // namespace devserver
