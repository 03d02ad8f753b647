/*
 * Takes an area's name from a JSON value that is itself a string.
 */
#include "model/Area.h"

#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& j, Area& area) {
    if (j.is_string()) {
        area.name = j.get_ref<const std::string&>();
    }
}
