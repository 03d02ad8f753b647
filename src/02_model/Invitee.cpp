/*
 * Reads an invitee from JSON, shortening ctime only when this call has just read it.
 */
#include "model/Invitee.h"

#include "model/JsonRead.h"

void from_json(const nlohmann::json& j, Invitee& invitee) {
    using namespace jsonread;
    if (readString(j, "ctime", invitee.ctime) && invitee.ctime.size() > 10) {
        invitee.ctime.resize(10);
    }
    readString(j, "name", invitee.name);
    readInt(j, "diamond", invitee.diamond);
}
