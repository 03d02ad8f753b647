// The transport settings of the development server's HTTP servers (body limit, timeouts,
// keep-alive, socket options), in one place so that the load benchmark's constant-answer server
// runs on exactly the same transport.
#pragma once

#include <chrono>
#include <cstddef>

namespace httplib {
class Server;
}

namespace devserver {

// Connections served at once on each port.
constexpr std::size_t kHttpThreads = 128;
// Requests served on one kept-alive connection before it is closed.
constexpr std::size_t kKeepAliveRequests = 10000;

// What one client may hold of a port (see GuardedHttpServer).
struct ConnectionLimits {
    std::chrono::milliseconds requestRead{10000}; // a request's headers and body, from its first byte
    std::size_t perAddress = 96;                  // connections open at once from one client address
    int backlog = 1024;                           // connections waiting to be accepted
};

void applyHttpSettings(httplib::Server& server, std::size_t maxRequestBytes);

} // namespace devserver
