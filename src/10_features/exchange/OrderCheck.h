// The checks of the order form before anything is sent, in their order: the diamonds first, then the
// three fields filled, then the e-mail typed the same twice (exactly: case and blanks count). Nothing
// else about the address or the phone number is checked here; the server judges them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace exchange {

// The toast that refuses the order, or nothing when it may be placed. A balance equal to the cost passes.
std::optional<std::string> orderRefusal(int32_t diamonds, int32_t cost, const std::string& email,
                                        const std::string& confirmation, const std::string& phone);

} // namespace exchange
