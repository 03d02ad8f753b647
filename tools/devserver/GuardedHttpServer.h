// The HTTP server of the library with bounds on what one client can hold: the time to read a
// request (headers and body, from its first byte), the connections open at once from one address,
// and a listen queue long enough for a burst of new connections. A client that sends a header line
// every few seconds, or opens connection after connection, then holds a few threads for a few
// seconds instead of all of them for as long as it likes.
#pragma once

#include "HttpSettings.h"

#include <cstddef>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>

namespace devserver {

class GuardedHttpServer : public httplib::Server {
  public:
    explicit GuardedHttpServer(ConnectionLimits limits = {}) : limits_(limits) {}

    // Binds as bind_to_port (wanted 0: a free port) with the longer listen queue; the bound port,
    // or 0 when binding failed.
    int bindPort(const std::string& host, int wanted);

    // Connections open now from that address (tests).
    std::size_t openFrom(const std::string& address) const;

  private:
    bool process_and_close_socket(socket_t sock) override;
    bool serve(socket_t sock);
    bool admit(const std::string& address);
    void release(const std::string& address);

    ConnectionLimits limits_;
    mutable std::mutex mutex_;
    std::map<std::string, std::size_t> open_; // by client address
};

} // namespace devserver
