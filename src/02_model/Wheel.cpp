/*
 * Reads a wheel slot's reward kind and amount from a JSON object.
 */
#include "model/Wheel.h"

#include "model/JsonRead.h"

void from_json(const nlohmann::json& j, Wheel& wheel) {
    jsonread::readInt(j, "resultType", wheel.type);
    jsonread::readInt(j, "type", wheel.type);
    jsonread::readInt(j, "value", wheel.value);
}
