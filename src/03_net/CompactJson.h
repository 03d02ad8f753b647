// The compact JSON text of a value, the same bytes as jsonread::compact (no spaces, object members in
// ascending key order, invalid UTF-8 replaced), written in runs: request bodies and log lines of many
// kilobytes are mostly plain ASCII text that needs no escaping.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace netjson {

void appendCompact(std::string& out, const nlohmann::json& value);
std::string compact(const nlohmann::json& value);

} // namespace netjson
