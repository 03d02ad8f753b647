// The gift shop's rules as plain functions: the region shown at opening, a card's colour set, price
// line and cost label, and the ticker's text for one withdrawal.
#pragma once

#include "model/Area.h"
#include "model/Card.h"
#include "model/Redeem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace shop {

// The region the player last chose; else "United States" when no areas are cached; else the first area.
std::string regionAtOpening(const std::string& currentArea, const std::vector<Area>& areas);

// Cards whose name contains "Amazon" anywhere wear the yellow face and plate; all others the blue set.
enum class CardColours { Yellow, Blue };
CardColours cardColours(const std::string& name);
const char* faceImage(CardColours colours);
const char* plateImage(CardColours colours);

// currencyCode, a blank, currency and price: "USD $5".
std::string priceLine(const Card& card);
// The cost in whole thousands, truncated: 2500 "2k", 999 "0k".
std::string costLabel(int32_t diamond);

// username + " had redeemed " + amount.
std::string tickerText(const Redeem& redeem);

} // namespace shop
