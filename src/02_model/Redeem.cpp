/*
 * Reads a redeem, building amount from two keys.
 */
#include "model/Redeem.h"

#include "model/JsonRead.h"

void from_json(const nlohmann::json& j, Redeem& redeem) {
    using namespace jsonread;
    readString(j, "ctime", redeem.ctime);
    readString(j, "username", redeem.username);
    std::string currency;
    int32_t price = 0;
    // Currency "$" with price 5.9 gives "$5", since readInt cuts the fraction.
    if (readString(j, "currency", currency) && readInt(j, "price", price)) {
        redeem.amount = currency + std::to_string(price);
    }
}
