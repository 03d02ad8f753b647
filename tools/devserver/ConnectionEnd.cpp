#include "ConnectionEnd.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace devserver {

namespace {

constexpr auto kLinger = std::chrono::milliseconds(1000);

bool sameEndpoint(const sockaddr_storage& a, const std::string& address, int port) {
    if (a.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(a);
        in_addr want{};
        return ntohs(v4.sin_port) == port && inet_pton(AF_INET, address.c_str(), &want) == 1 &&
               want.s_addr == v4.sin_addr.s_addr;
    }
    if (a.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(a);
        in6_addr want{};
        return ntohs(v6.sin6_port) == port && inet_pton(AF_INET6, address.c_str(), &want) == 1 &&
               std::memcmp(&want, &v6.sin6_addr, sizeof want) == 0;
    }
    return false;
}

// The socket whose own address is the request's local one and whose peer is its remote one.
int socketOf(const httplib::Request& req) {
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) {
        return -1;
    }
    int found = -1;
    while (dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == ::dirfd(dir)) {
            continue;
        }
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        const int s = static_cast<int>(fd);
        if (::getsockname(s, reinterpret_cast<sockaddr*>(&local), &localSize) == 0 &&
            ::getpeername(s, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0 &&
            sameEndpoint(local, req.local_addr, req.local_port) &&
            sameEndpoint(peer, req.remote_addr, req.remote_port)) {
            found = s;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

bool endConnection(const httplib::Request& req) {
    const int fd = socketOf(req);
    if (fd < 0) {
        return false;
    }
    ::shutdown(fd, SHUT_WR); // the answer is complete
    // Closing with unread data sends a reset, which can overtake the answer; read a little more
    // first, until the peer closes or the moment passes.
    const auto deadline = std::chrono::steady_clock::now() + kLinger;
    char buf[16 * 1024];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) {
            continue;
        }
        if (::recv(fd, buf, sizeof buf, MSG_DONTWAIT) <= 0) {
            break;
        }
    }
    // The library still owns the descriptor number and closes it; on /dev/null its next read fails
    // (not a socket) and the connection ends.
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null < 0) {
        ::shutdown(fd, SHUT_RDWR);
        return true;
    }
    ::dup2(null, fd);
    ::close(null);
    return true;
}

} // namespace devserver
