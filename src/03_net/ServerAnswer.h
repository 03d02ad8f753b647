// How the operations of Server read their answers (used by its own files only): the once-only
// completion wrapper, the list reader and the reader of a single integer.
#pragma once

#include "engine/base/Log.h"
#include "model/AnswerLimits.h"
#include "model/JsonRead.h"
#include "net/Server.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

template <class... V, class Read>
auto Server::answered(std::function<void(V...)> callback, std::type_identity_t<std::tuple<V...>> failure,
                      Read read) const {
    // The returned handler accepts whatever its transport hands over ((ok, data) for an API answer, a
    // Reply for a picture or the promotion answer) and passes it on to `read`.
    return [this, callback = std::move(callback), failure = std::move(failure),
            read = std::move(read)](auto&&... answer) {
        bool called = false;
        const std::function<void(V...)> once = [&](V... values) {
            called = true; // before the call: a completion that throws has still been called
            if (callback) {
                callback(std::move(values)...);
            }
        };
        std::string problem;
        try {
            if (answerHook_) {
                answerHook_();
            }
            read(std::forward<decltype(answer)>(answer)..., once);
            return;
        } catch (const std::exception& e) {
            problem = e.what();
        } catch (...) {
            problem = "unknown exception";
        }
        if (called) {
            engine::logError("server: a completion failed: " + problem);
            return;
        }
        engine::logError("server: reading an answer failed (" + problem +
                         "); calling back with failure values");
        std::apply(once, failure);
    };
}

namespace serveranswer {

// The whole answer of a failed request is a refusal by the server: an object whose "errno" is an integer
// other than 0 (not a lost or unreadable answer).
inline bool refused(const nlohmann::json& answer) {
    const nlohmann::json* code = jsonread::member(answer, "errno");
    return code != nullptr && code->is_number_integer() && code->get<int64_t>() != 0;
}

// Payloads whose keys are all optional: an object, or nothing at all.
inline bool objectOrNull(const nlohmann::json& data) {
    return data.is_object() || data.is_null();
}

// A text member within its limits: absent, null, not text (the readers then leave their target as it
// was), or text that `within` accepts.
template <class Within> bool textWithin(const nlohmann::json& data, std::string_view key, Within within) {
    const nlohmann::json* value = jsonread::member(data, key);
    return value == nullptr || !value->is_string() || within(value->get_ref<const std::string&>());
}

// A "level" member that is a number names a level that has rounds (one of another type is skipped by
// the readers, as every member of the wrong type is).
inline bool levelWithin(const nlohmann::json& data) {
    const nlohmann::json* value = jsonread::member(data, "level");
    if (value == nullptr || !value->is_number()) {
        return true;
    }
    const std::optional<int64_t> level = jsonread::toInt64(*value);
    return level.has_value() && answer_limits::isLevel(*level);
}

// The list under `key`, converted element by element; nothing when it is missing or an element breaks
// the limits of its identifiers and names (the whole answer is then a failed one).
template <class T> std::optional<std::vector<T>> readList(const nlohmann::json& data, std::string_view key) {
    const nlohmann::json* list = jsonread::array(data, key);
    if (list == nullptr) {
        return std::nullopt;
    }
    std::vector<T> out;
    out.reserve(list->size());
    for (const nlohmann::json& element : *list) {
        T value;
        from_json(element, value);
        if (!answer_limits::fits(value)) {
            return std::nullopt;
        }
        out.push_back(std::move(value));
    }
    return out;
}

// The reader of a list operation: the named array of the payload, converted element by element, or
// (false, empty list) when the request failed, the key is absent or not an array, or an element breaks
// the limits.
template <class T> auto listReader(const char* key) {
    return [key](bool ok, const nlohmann::json& data,
                 const std::function<void(bool, std::vector<T>)>& callback) {
        auto list = ok ? readList<T>(data, key) : std::nullopt;
        const bool read = list.has_value(); // before the list is moved into the call
        callback(read, std::move(list).value_or(std::vector<T>{}));
    };
}

// The reader of an operation that answers one integer of its payload: for an object or an absent
// payload, `apply(data)` (whatever else the answer changes) and (true, the integer under `key`, 0 when
// it is missing); for a failed request or any other payload, (false, 0).
template <class Apply> auto intReader(const char* key, Apply apply) {
    return [key, apply = std::move(apply)](bool ok, const nlohmann::json& data,
                                           const std::function<void(bool, int32_t)>& callback) {
        if (!ok || !objectOrNull(data)) {
            callback(false, 0);
            return;
        }
        apply(data);
        int32_t value = 0;
        jsonread::readInt(data, key, value);
        callback(true, value);
    };
}

inline auto intReader(const char* key) {
    return intReader(key, [](const nlohmann::json&) {});
}

} // namespace serveranswer
