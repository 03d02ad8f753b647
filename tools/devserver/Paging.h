// Page parameters of the paged lists: page numbers from 1, page sizes from 1 to 100.
#pragma once

#include "Body.h"

#include <optional>

namespace devserver {

struct Page {
    int64_t number;
    int64_t size;
    int64_t offset() const { return (number - 1) * size; }
};

inline std::optional<Page> pageOf(const nlohmann::json& body, const char* numberKey, const char* sizeKey) {
    auto n = body::integerOrText(body, numberKey, 1, 1000000);
    auto s = body::integerOrText(body, sizeKey, 1, 100);
    if (!n || !s) {
        return std::nullopt;
    }
    return Page{*n, *s};
}

} // namespace devserver
