/*
 * Reports only the first failed check: with 100 diamonds, a cost of 120 and blank fields, the
 * player reads about the diamonds and not yet about the fields.
 */
#include "features/exchange/OrderCheck.h"

namespace exchange {

std::optional<std::string> orderRefusal(int32_t diamonds, int32_t cost, const std::string& email,
                                        const std::string& confirmation, const std::string& phone) {
    if (diamonds < cost) {
        return "Not Enough Diamonds";
    }
    if (email.empty() || confirmation.empty() || phone.empty()) {
        return "Input can not be empty";
    }
    if (email != confirmation) {
        return "Email do not match";
    }
    return std::nullopt;
}

} // namespace exchange
