/*
 * Reads a message from JSON key by key; one that cannot be read leaves its member unchanged
 * without stopping the others.
 */
#include "model/Message.h"

#include "model/JsonRead.h"

void from_json(const nlohmann::json& j, Message& message) {
    using namespace jsonread;
    readString(j, "id", message.id);
    readString(j, "content", message.content);
    readString(j, "image", message.image);
    readString(j, "title", message.title);
    readString(j, "url", message.url);
    readInt(j, "type", message.type);
}
