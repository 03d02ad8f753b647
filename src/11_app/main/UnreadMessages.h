// What the main game scene does with the player's unread messages: the "CONGRATULATIONS" ones (the
// server's diamond gifts) are marked read, which credits their diamonds, and every diamond indicator
// then shows the new balance. The messages themselves are not displayed.
#pragma once

#include "model/Message.h"

#include <string>
#include <vector>

namespace unread_messages {

// The ids of the messages titled exactly "CONGRATULATIONS", in order.
std::vector<std::string> congratulationIds(const std::vector<Message>& messages);

// Asks for the unread messages; a non-empty list (whatever the success flag) is answered with
// Server::readMessages of the collected ids (possibly none), then the diamond refresh.
void fetchAndRead();

} // namespace unread_messages
