// The members of the server's global configuration that the game keeps: "k5" (diamonds for entering a
// friend's code), "k6" (diamonds for the friend), "k7" (lucky-wheel spins a day) and "k8" (the forced
// update: {"v": true, "l": link}). Each is read only when present and not null.
#pragma once

#include <nlohmann/json.hpp>

class Store;

namespace global_config {

// Stores the members in `store` and answers true; false, changing nothing, when the configuration is
// not an object or a present member has another type (a "k5" that is text, a "k8" that is a number,
// an update link that is not text), so the caller treats the answer as a failed request.
bool apply(const nlohmann::json& config, Store& store);

} // namespace global_config
