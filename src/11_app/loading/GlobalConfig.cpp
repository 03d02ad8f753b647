/*
 * Copies the known members of a parsed configuration into Store one by one, so a bad member costs
 * only itself. apply() looks members up through present() and integer(), which treat absent and
 * null alike, and writes a Store field only when a usable value came back. Wrong types, save for
 * "v" inside "k8", go to ignored(), which keeps a process-wide set of names behind a mutex.
 */
#include "app/loading/GlobalConfig.h"

#include "model/Store.h"

#include <cstdint>
#include <engine/base/Log.h>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace {

using nlohmann::json;

// The pointer leads into `object` and is valid only as long as that is.
const json* present(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// The members warned about in this process.
struct Warned {
    std::mutex mutex;
    std::set<std::string> members;
};
Warned& warned() {
    static Warned w;
    return w;
}

// Warns that `member` was ignored, the first time this process meets it.
void ignored(const std::string& member, const char* expected) {
    {
        std::lock_guard<std::mutex> lock(warned().mutex);
        // insert() reports false for a name already in the set. The lock ends with this block, so
        // the log is written without it.
        if (!warned().members.insert(member).second) {
            return;
        }
    }
    engine::logWarning("global config: \"" + member + "\" is not " + expected + "; it is ignored");
}

// An integer member that fits; nothing (after the warning) when it is there but is not one.
std::optional<int32_t> integer(const json& object, const char* key) {
    const json* value = present(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    // Unsigned is tested first because is_number_integer() is true for unsigned values too, and a
    // huge one could turn negative as int64_t. For example 2147483648 is one above the limit, so
    // it falls through to the warning; so does 5.0, which is a float.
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
    ignored(key, "a 32-bit integer");
    return std::nullopt;
}

} // namespace

namespace global_config {

bool apply(const json& config, Store& store) {
    if (!config.is_object()) {
        return false;
    }
    // The condition tests whether a value is there, not the value itself, so a 0 is stored too.
    if (const std::optional<int32_t> k5 = integer(config, "k5")) {
        store.invitationCodeBonus = *k5;
    }
    if (const std::optional<int32_t> k6 = integer(config, "k6")) {
        store.inviteBonus = *k6;
    }
    if (const std::optional<int32_t> k7 = integer(config, "k7")) {
        store.wheelSpinLimit = *k7;
    }
    const json* k8 = present(config, "k8");
    if (k8 != nullptr && !k8->is_object()) {
        ignored("k8", "an object");
        k8 = nullptr;
    }
    // Only a boolean true asks for the update; any other "v" asks for nothing.
    if (k8 != nullptr) {
        if (auto v = k8->find("v"); v != k8->end() && v->is_boolean() && v->get<bool>()) {
            // Set before the link is looked at: a missing or wrong "l" leaves updateUrl as it was
            // but still asks for the update.
            store.updateAvailable = true;
            if (const json* l = present(*k8, "l")) {
                if (l->is_string()) {
                    store.updateUrl = l->get<std::string>();
                } else {
                    ignored("k8.l", "text");
                }
            }
        }
    }
    return true;
}

void forgetWarningsForTesting() {
    std::lock_guard<std::mutex> lock(warned().mutex);
    warned().members.clear();
}

} // namespace global_config
