/*
 * Chains two server requests: the callback of the unread list picks ids by an exact,
 * case-sensitive title match and sends them back.
 */
#include "app/main/UnreadMessages.h"

#include "net/Server.h"

namespace unread_messages {

std::vector<std::string> congratulationIds(const std::vector<Message>& messages) {
    std::vector<std::string> ids;
    for (const Message& message : messages) {
        if (message.title == "CONGRATULATIONS") {
            ids.push_back(message.id);
        }
    }
    return ids;
}

void fetchAndRead() {
    // The callback captures nothing, so it does not depend on the scene that asked.
    Server::getServer()->fetchUnreadMessageList([](bool, const std::vector<Message>& messages) {
        if (messages.empty()) {
            return;
        }
        // The answer's balance reaches the indicators through the Wallet.
        Server::getServer()->readMessages(congratulationIds(messages), [](bool) {});
    });
}

} // namespace unread_messages
