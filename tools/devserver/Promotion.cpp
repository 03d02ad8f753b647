/*
 * Builds the JSON by appending fixed paths to the base URL, which therefore should not end in a
 * slash.
 */
#include "Promotion.h"

namespace devserver {

nlohmann::json promotionConfig(const std::string& promoBaseUrl, const std::string& appName) {
    return {{"appName", appName},
            {"downloadUrl", promoBaseUrl + "/download"},
            {"promotionalImage", promoBaseUrl + "/static/promo/promotional.png"},
            {"adImage", promoBaseUrl + "/static/promo/ad.png"}};
}

} // namespace devserver
