/*
 * Hands the stored name and the caller's content to both receivers.
 */
#include "analytics/EventCode.h"

#include "bridge/Bridge.h"
#include "net/Server.h"

void EventCode::report(const std::string& content) const {
    Server::getServer()->report(name_, content);
    qn::Bridge::getInstance()->report(name_, content);
}
