// The database schema as an ordered list of migration scripts; entry i moves schema version i to
// i + 1 (PRAGMA user_version). Append new steps; never edit a step that has shipped.
#pragma once

#include <string>
#include <vector>

namespace devserver {

const std::vector<std::string>& migrations();

} // namespace devserver
