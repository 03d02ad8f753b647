// The development server's program: parses the options, starts both servers, prints where they
// listen and runs until SIGINT or SIGTERM.
#include "DevServer.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string message;
    bool help = false;
    auto options = devserver::parseOptions(args, message, help);
    if (!options) {
        (help ? std::cout : std::cerr) << message << (message.empty() || message.back() == '\n' ? "" : "\n");
        return help ? 0 : 2;
    }
    // Block the stop signals in every thread; the main thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    devserver::DevServer server(*options);
    std::string error;
    if (!server.start(error)) {
        std::cerr << "devserver: " << error << "\n";
        return 1;
    }
    std::cout << "devserver: api=" << options->bind << ":" << server.apiPort() << " promo=" << options->bind
              << ":" << server.promoPort() << " data=" << options->dataDir << std::endl;
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.stop();
    std::cout << "devserver: stopped" << std::endl;
    return 0;
}
