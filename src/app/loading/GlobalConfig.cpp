/*
 * Reads the configuration in two phases: the members are checked and held in locals, and Store is
 * written only after the last check has passed. That order keeps a rejected configuration from
 * being half applied. Absent and null members count as not sent and leave Store's values as they
 * are.
 */
#include "app/loading/GlobalConfig.h"

#include "model/Store.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

using nlohmann::json;

const json* present(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// An integer member that fits; `ok` turns false when it is there but is not one.
std::optional<int32_t> integer(const json& object, const char* key, bool& ok) {
    const json* value = present(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    // Unsigned is tested first because is_number_integer is true for it too. 2147483647 fits,
    // 2147483648 clears ok, and so does 3.0, which is a floating-point number.
    if (value->is_number_unsigned()) {
        if (value->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            return static_cast<int32_t>(value->get<uint64_t>());
        }
    } else if (value->is_number_integer()) {
        const int64_t wide = value->get<int64_t>();
        if (wide >= std::numeric_limits<int32_t>::min() && wide <= std::numeric_limits<int32_t>::max()) {
            return static_cast<int32_t>(wide);
        }
    }
    ok = false;
    return std::nullopt;
}

} // namespace

namespace global_config {

bool apply(const json& config, Store& store) {
    if (!config.is_object()) {
        return false;
    }
    bool ok = true;
    const std::optional<int32_t> k5 = integer(config, "k5", ok);
    const std::optional<int32_t> k6 = integer(config, "k6", ok);
    const std::optional<int32_t> k7 = integer(config, "k7", ok);
    bool update = false;
    std::optional<std::string> link;
    if (const json* k8 = present(config, "k8")) {
        if (!k8->is_object()) {
            return false;
        }
        // Only a boolean true asks for the update; any other "v" asks for nothing.
        if (auto v = k8->find("v"); v != k8->end() && v->is_boolean() && v->get<bool>()) {
            update = true;
            // The link is read only for an active update, so {"v": false, "l": 5} is accepted.
            if (const json* l = present(*k8, "l")) {
                if (!l->is_string()) {
                    return false;
                }
                link = l->get<std::string>();
            }
        }
    }
    if (!ok) {
        return false;
    }
    // Tests presence, not value: a 0 that was sent is stored.
    if (k5) {
        store.invitationCodeBonus = *k5;
    }
    if (k6) {
        store.inviteBonus = *k6;
    }
    if (k7) {
        store.wheelSpinLimit = *k7;
    }
    // The flag is only raised here; a configuration without the update does not lower it.
    if (update) {
        store.updateAvailable = true;
        if (link) {
            store.updateUrl = *link;
        }
    }
    return true;
}

} // namespace global_config
