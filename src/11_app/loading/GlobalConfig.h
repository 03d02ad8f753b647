// The members of the server's global configuration that the game keeps: "k5" (diamonds for entering a
// friend's code), "k6" (diamonds for the friend), "k7" (lucky-wheel spins a day) and "k8" (the forced
// update: {"v": true, "l": link}). Each is read only when present and not null.
#pragma once

#include <nlohmann/json.hpp>

class Store;

namespace global_config {

// Stores the members in `store` and answers true; false, changing nothing, only when the configuration
// is not an object. A present member of another type (a "k5" that is text, a "k8" that is a number, an
// update link that is not text, an integer that does not fit) is ignored, so the store keeps what it
// held, and a warning names it, once per member and process: a server that keeps sending it must not
// hold the player at sign-in, nor fill the log.
bool apply(const nlohmann::json& config, Store& store);

// Forgets which members were warned about, as in a new process (tests).
void forgetWarningsForTesting();

} // namespace global_config
