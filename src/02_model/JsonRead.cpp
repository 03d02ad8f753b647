/*
 * Turns JSON text and values into typed data, reporting failure through return values. The keyed
 * readers go through member(), which folds a non-object, a missing key and a null into one null
 * pointer; they then check the type and write the target as their last step. Integers of both
 * widths share the range checks in toIntegral. parse() turns library exceptions and excess depth
 * into nullopt.
 */
#include "model/JsonRead.h"

#include <cmath>
#include <limits>

namespace jsonread {

namespace {

template <class Int> std::optional<Int> toIntegral(const json& value) {
    constexpr auto lo = std::numeric_limits<Int>::min();
    constexpr auto hi = std::numeric_limits<Int>::max();
    // Must be tested before is_number_integer(), which is also true for unsigned values. Read as
    // signed, 9223372036854775808 would turn into the lowest int64_t and pass the range check.
    if (value.is_number_unsigned()) {
        const auto v = value.get<json::number_unsigned_t>();
        if (v > static_cast<json::number_unsigned_t>(hi)) {
            return std::nullopt;
        }
        return static_cast<Int>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<json::number_integer_t>();
        if (v < lo || v > hi) {
            return std::nullopt;
        }
        return static_cast<Int>(v);
    }
    if (value.is_number_float()) {
        // Cutting the fraction before the range check lets 2147483647.9 fit an int32_t as
        // 2147483647. For int64_t the upper bound is 2^63, and a double equal to it must be
        // refused because the cast would overflow.
        const double v = std::trunc(value.get<double>());
        // Compare against the bounds as doubles; hi + 1 is exact for both widths used here.
        if (!std::isfinite(v) || v < static_cast<double>(lo) || v >= static_cast<double>(hi) + 1.0) {
            return std::nullopt;
        }
        return static_cast<Int>(v);
    }
    return std::nullopt;
}

} // namespace

const json* member(const json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return nullptr;
    }
    // Points into the caller's JSON, so it is usable only while that value lives and is not
    // changed.
    return &*it;
}

std::optional<int32_t> toInt(const json& value) {
    return toIntegral<int32_t>(value);
}
std::optional<int64_t> toInt64(const json& value) {
    return toIntegral<int64_t>(value);
}

bool readInt(const json& object, std::string_view key, int32_t& out) {
    const json* v = member(object, key);
    if (v == nullptr) {
        return false;
    }
    const auto n = toInt(*v);
    if (!n) {
        return false;
    }
    out = *n;
    return true;
}

bool readInt64(const json& object, std::string_view key, int64_t& out) {
    const json* v = member(object, key);
    if (v == nullptr) {
        return false;
    }
    const auto n = toInt64(*v);
    if (!n) {
        return false;
    }
    out = *n;
    return true;
}

bool readDouble(const json& object, std::string_view key, double& out) {
    const json* v = member(object, key);
    if (v == nullptr || !v->is_number()) {
        return false;
    }
    const double d = v->get<double>();
    if (!std::isfinite(d)) {
        return false;
    }
    out = d;
    return true;
}

bool readFloat(const json& object, std::string_view key, float& out) {
    double d = 0;
    // The range is checked before narrowing: 1e39 is a finite double but too large for a float,
    // and converting it would be undefined.
    if (!readDouble(object, key, d) ||
        std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool readString(const json& object, std::string_view key, std::string& out) {
    const json* v = member(object, key);
    if (v == nullptr || !v->is_string()) {
        return false;
    }
    out = v->get_ref<const std::string&>();
    return true;
}

bool readBool(const json& object, std::string_view key, bool& out) {
    const json* v = member(object, key);
    if (v == nullptr || !v->is_boolean()) {
        return false;
    }
    out = v->get<bool>();
    return true;
}

const json* object(const json& parent, std::string_view key) {
    const json* v = member(parent, key);
    return v != nullptr && v->is_object() ? v : nullptr;
}

const json* array(const json& parent, std::string_view key) {
    const json* v = member(parent, key);
    return v != nullptr && v->is_array() ? v : nullptr;
}

std::optional<json> parse(std::string_view text, std::string* why) {
    bool tooDeep = false;
    // The depth passed in counts the containers already open, so the outermost one starts at 0.
    // With kMaxDepth at 64, the 64th level arrives with 63 and passes, and the 65th arrives with
    // 64 and is refused.
    const json::parser_callback_t guard = [&tooDeep](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= kMaxDepth) {
            tooDeep = true;
            return false; // discard; the whole parse is refused below
        }
        // Returning false discards a value but does not stop the parser, so after the limit is hit
        // everything that follows is dropped too.
        return !tooDeep;
    };
    std::string error;
    json value;
    try {
        value = json::parse(text.begin(), text.end(), guard);
    } catch (const json::exception& e) {
        error = e.what();
    }
    // Depth is looked at first, so it is the reason given even when the same text also has a
    // syntax error further on.
    if (tooDeep) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    } else if (error.empty() && value.is_discarded()) {
        error = "not a JSON value";
    }
    if (!error.empty()) {
        if (why != nullptr) {
            *why = std::move(error);
        }
        return std::nullopt;
    }
    return value;
}

std::string compact(const json& value) {
    // The default error handler would throw on invalid UTF-8; replace writes U+FFFD instead. The
    // indent of -1 keeps the output on one line.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace jsonread
