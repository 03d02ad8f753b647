// Percent-encoding of text that goes into a URL: every byte a caller's rule does not keep becomes '%'
// and two upper-case hex digits, so that no value can end its part of the URL or start another.
#pragma once

#include <string>
#include <string_view>

namespace neturl {

// `keep` answers whether a byte may stand as it is.
std::string percentEncoded(std::string_view text, bool (*keep)(unsigned char byte));

} // namespace neturl
