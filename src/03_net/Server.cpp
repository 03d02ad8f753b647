// The Server singleton and its test seams; the work is in the files named in Server.h.
#include "net/Server.h"

#include "engine/net/HttpClient.h"

namespace {

constexpr int kConnectTimeoutSeconds = 20;

} // namespace

Server* Server::getServer() {
    static Server* server = new Server();
    return server;
}

Server::Server() {
    engine::HttpClient::shared().setTimeoutForConnect(kConnectTimeoutSeconds);
}

void Server::setTransportForTesting(Transport transport) {
    transport_ = std::move(transport);
}

void Server::setLogObserverForTesting(std::function<void(const std::string&)> observer) {
    logObserver_ = std::move(observer);
}

void Server::setResendPauseForTesting(std::chrono::milliseconds first, std::chrono::milliseconds ceiling) {
    firstPause_ = first;
    pauseCeiling_ = ceiling;
}

void Server::setAnswerHookForTesting(std::function<void()> hook) {
    answerHook_ = std::move(hook);
}
