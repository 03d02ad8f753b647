// The transport settings of the development server's HTTP servers (body limit, timeouts,
// keep-alive, socket options), in one place so that the load benchmark's constant-answer server
// runs on exactly the same transport.
#pragma once

#include <cstddef>

namespace httplib {
class Server;
}

namespace devserver {

// Connections served at once on each port.
constexpr std::size_t kHttpThreads = 128;
// Requests served on one kept-alive connection before it is closed.
constexpr std::size_t kKeepAliveRequests = 10000;

void applyHttpSettings(httplib::Server& server, std::size_t maxRequestBytes);

} // namespace devserver
