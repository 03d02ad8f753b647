#include "GuardedHttpServer.h"

#include <algorithm>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace devserver {

namespace {

using SteadyClock = std::chrono::steady_clock;

std::string numericAddress(const sockaddr_storage& a, socklen_t size, int& port) {
    char host[NI_MAXHOST] = {};
    char service[NI_MAXSERV] = {};
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&a), size, host, sizeof host, service, sizeof service,
                      NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
        port = 0;
        return {};
    }
    port = std::atoi(service);
    return host;
}

std::string peerOf(socket_t sock, int& port) {
    sockaddr_storage a{};
    socklen_t size = sizeof a;
    if (::getpeername(sock, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
        port = 0;
        return {};
    }
    return numericAddress(a, size, port);
}

int millisUntil(SteadyClock::time_point t) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t - SteadyClock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 24LL * 3600 * 1000));
}

// The connection's stream: reads wait at most the read timeout for each piece and never past the
// request's deadline; a buffer carries what was read beyond one request into the next.
class DeadlineStream : public httplib::Stream {
  public:
    DeadlineStream(socket_t sock, std::chrono::milliseconds readTimeout,
                   std::chrono::milliseconds writeTimeout)
        : sock_(sock), readTimeout_(readTimeout), writeTimeout_(writeTimeout) {}

    void startRequest(SteadyClock::time_point deadline) { deadline_ = deadline; }
    bool buffered() const { return offset_ < size_; }
    // A read failed (too late, or the peer went away): the rest of the connection cannot be trusted
    // to start a request, even where the library answered this one.
    bool readFailed() const { return readFailed_; }

    bool is_readable() const override { return buffered() || waitReadable(); }
    bool is_writable() const override {
        pollfd p{sock_, POLLOUT, 0};
        return ::poll(&p, 1, static_cast<int>(writeTimeout_.count())) > 0 && (p.revents & POLLOUT);
    }
    ssize_t read(char* ptr, size_t size) override {
        if (!buffered()) {
            if (!waitReadable()) {
                readFailed_ = true;
                return -1;
            }
            const ssize_t n = ::recv(sock_, buffer_, sizeof buffer_, 0);
            if (n <= 0) {
                readFailed_ = true;
                return n;
            }
            offset_ = 0;
            size_ = static_cast<std::size_t>(n);
        }
        const std::size_t n = std::min(size, size_ - offset_);
        std::copy_n(buffer_ + offset_, n, ptr);
        offset_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) {
            return -1;
        }
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { ip = peerOf(sock_, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage a{};
        socklen_t size = sizeof a;
        if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
            ip.clear();
            port = 0;
            return;
        }
        ip = numericAddress(a, size, port);
    }
    socket_t socket() const override { return sock_; }

  private:
    bool waitReadable() const {
        const int wait = std::min(millisUntil(deadline_), static_cast<int>(readTimeout_.count()));
        if (wait <= 0) {
            return false; // the request took too long to arrive
        }
        pollfd p{sock_, POLLIN, 0};
        return ::poll(&p, 1, wait) > 0;
    }

    socket_t sock_;
    std::chrono::milliseconds readTimeout_;
    std::chrono::milliseconds writeTimeout_;
    SteadyClock::time_point deadline_ = SteadyClock::now();
    char buffer_[4096];
    std::size_t offset_ = 0;
    std::size_t size_ = 0;
    bool readFailed_ = false;
};

} // namespace

int GuardedHttpServer::bindPort(const std::string& host, int wanted) {
    int port = wanted;
    if (wanted == 0) {
        port = bind_to_any_port(host);
    } else if (!bind_to_port(host, wanted)) {
        port = 0;
    }
    if (port > 0) {
        // The library listens with a queue of 5; listening again on Linux only lengthens it.
        ::listen(svr_sock_, limits_.backlog);
    }
    return port > 0 ? port : 0;
}

std::size_t GuardedHttpServer::openFrom(const std::string& address) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = open_.find(address);
    return it == open_.end() ? 0 : it->second;
}

bool GuardedHttpServer::admit(const std::string& address) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t& n = open_[address];
    if (n >= limits_.perAddress) {
        if (n == 0) {
            open_.erase(address);
        }
        return false;
    }
    ++n;
    return true;
}

void GuardedHttpServer::release(const std::string& address) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = open_.find(address);
    if (it != open_.end() && --it->second == 0) {
        open_.erase(it);
    }
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    int port = 0;
    const std::string address = peerOf(sock, port);
    bool ok = false;
    // Beyond its share, a client's new connection is closed at once; the others keep being served.
    if (admit(address)) {
        ok = serve(sock);
        release(address);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

bool GuardedHttpServer::serve(socket_t sock) {
    using std::chrono::microseconds;
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    const auto readTimeout = std::chrono::duration_cast<milliseconds>(seconds(read_timeout_sec_) +
                                                                      microseconds(read_timeout_usec_));
    const auto writeTimeout = std::chrono::duration_cast<milliseconds>(seconds(write_timeout_sec_) +
                                                                       microseconds(write_timeout_usec_));
    DeadlineStream stream(sock, std::max(readTimeout, milliseconds(1)),
                          std::max(writeTimeout, milliseconds(1)));
    bool ok = false;
    for (std::size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
        // Between requests the connection may idle for the keep-alive time; stopping ends the wait.
        const auto idleEnd = SteadyClock::now() + seconds(keep_alive_timeout_sec_);
        bool arrived = stream.buffered();
        while (!arrived && svr_sock_ != INVALID_SOCKET && SteadyClock::now() < idleEnd) {
            pollfd p{sock, POLLIN, 0};
            arrived = ::poll(&p, 1, std::min(50, millisUntil(idleEnd))) > 0;
        }
        if (!arrived || svr_sock_ == INVALID_SOCKET) {
            break;
        }
        stream.startRequest(SteadyClock::now() + limits_.requestRead);
        bool closed = false;
        ok = process_request(stream, left == 1, closed, nullptr);
        if (!ok || closed || stream.readFailed()) {
            break;
        }
    }
    return ok;
}

} // namespace devserver
