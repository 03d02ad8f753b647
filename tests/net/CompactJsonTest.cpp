#include "net/CompactJson.h"

#include "model/JsonRead.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using nlohmann::json;

// The fast writer gives the very bytes of the library's compact text, for every kind of value.
TEST(CompactJsonTest, SameBytesAsTheLibrary) {
    std::string controls;
    for (int c = 0; c < 0x20; ++c) {
        controls += static_cast<char>(c);
    }
    const json values[] = {
        json(),
        true,
        false,
        0,
        -1,
        std::numeric_limits<int64_t>::min(),
        std::numeric_limits<uint64_t>::max(),
        0.1,
        -2.5e300,
        1.0,
        "",
        "plain text",
        "quote \" backslash \\ slash / del \x7f",
        controls,
        "\xC3\xBC and \xE2\x82\xAC",
        "invalid \xFF\xFE utf-8",
        // Long runs, read eight bytes at a time, with something to escape or check deep inside.
        std::string(37, 'a') + "\"" + std::string(20, 'b') + "\x01" + std::string(9, '~'),
        std::string(40, 'c') + "\xC3\xBC" + std::string(8, 'd'),
        std::string(64, '\\') + std::string(3, 'e'),
        json::array(),
        json::object(),
        json{{"b", 1}, {"a", json{{"z", json::array({1, "x", nullptr, json::object()})}, {"\n", 2.5}}}},
        json{{"\xC3\xA9t\xC3\xA9", "\xFF"}},
        json::binary({1, 2, 3}),
    };
    for (const json& v : values) {
        const std::string expected = jsonread::compact(v);
        SCOPED_TRACE(expected);
        EXPECT_EQ(netjson::compact(v), expected);
    }
}

} // namespace
