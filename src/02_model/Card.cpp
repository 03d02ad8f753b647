/*
 * Fills a card from a JSON object through the jsonread readers. Their results are ignored, so a
 * key that cannot be read leaves its member as it was and the rest are still read.
 */
#include "model/Card.h"

#include "model/JsonRead.h"

void from_json(const nlohmann::json& j, Card& card) {
    using namespace jsonread;
    readString(j, "area", card.area);
    readInt(j, "diamond", card.diamond);
    readString(j, "id", card.id);
    readString(j, "name", card.name);
    readString(j, "currency", card.currency);
    readString(j, "currencyCode", card.currencyCode);
    readString(j, "price", card.price);
    readString(j, "imgUrl", card.imgUrl);
    readInt(j, "isLock", card.isLock);
    readInt(j, "isSale", card.isSale);
    readInt(j, "isHot", card.isHot);
}
