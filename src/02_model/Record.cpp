/*
 * Reads an order from JSON. The diamond value goes through readFloat, so its fraction is kept,
 * unlike the status, which is cut to an integer.
 */
#include "model/Record.h"

#include "model/JsonRead.h"

void from_json(const nlohmann::json& j, Record& record) {
    using namespace jsonread;
    readString(j, "ctime", record.ctime);
    readString(j, "currency", record.currency);
    readFloat(j, "diamond", record.diamond);
    readString(j, "id", record.id);
    readString(j, "name", record.name);
    readString(j, "price", record.price);
    readString(j, "rid", record.rid);
    readInt(j, "status", record.status);
}
