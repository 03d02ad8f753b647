/*
 * Turns store and server records into the texts, colours and image names the shop shows, without
 * keeping any state.
 */
#include "features/shop/ShopRules.h"

namespace shop {

std::string regionAtOpening(const std::string& currentArea, const std::vector<Area>& areas) {
    // The stored choice wins without being looked up in areas. With no choice and areas Canada,
    // Japan the result is Canada.
    if (!currentArea.empty()) {
        return currentArea;
    }
    if (areas.empty()) {
        return "United States";
    }
    return areas.front().name;
}

CardColours cardColours(const std::string& name) {
    // The match is case-sensitive: "Amazon.de" is yellow, "amazon" is blue.
    return name.find("Amazon") != std::string::npos ? CardColours::Yellow : CardColours::Blue;
}

const char* faceImage(CardColours colours) {
    return colours == CardColours::Yellow ? "shop_card_yellow.png" : "shop_card_blue.png";
}

const char* plateImage(CardColours colours) {
    return colours == CardColours::Yellow ? "shop_diamond_yellow.png" : "shop_diamond_blue.png";
}

std::string priceLine(const Card& card) {
    return card.currencyCode + " " + card.currency + card.price;
}

std::string costLabel(int32_t diamond) {
    // Integer division drops the rest, so 1999 shows as "1k".
    return std::to_string(diamond / 1000) + "k";
}

std::string tickerText(const Redeem& redeem) {
    return redeem.username + " had redeemed " + redeem.amount;
}

} // namespace shop
