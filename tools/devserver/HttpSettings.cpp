#include "HttpSettings.h"

#include <httplib.h>

namespace devserver {

void applyHttpSettings(httplib::Server& server, std::size_t maxRequestBytes) {
    server.set_payload_max_length(maxRequestBytes);
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);
    // Short, so that stopping does not wait long for an idle connection of the game.
    server.set_keep_alive_timeout(2);
    // The library's default closes a connection after 5 requests; a busy client then opens
    // thousands of connections a second and runs the machine out of ports in TIME_WAIT.
    server.set_keep_alive_max_count(kKeepAliveRequests);
    // SO_REUSEADDR only: the library's default SO_REUSEPORT would let a second server share the
    // port and split the game's requests between two databases.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    server.set_tcp_nodelay(true);
    // The library gives each connection a thread for as long as it is kept alive; a pool of one
    // thread per core left a load of many clients waiting for a free thread until their
    // connections timed out.
    server.new_task_queue = [] { return new httplib::ThreadPool(kHttpThreads); };
}

} // namespace devserver
