// A loopback HTTP/1.1 server whose kept-alive connections die: each connection's first request is
// answered with "Connection: keep-alive", and the next request that arrives on the same connection is
// read and counted, then the connection is closed without an answer, as a server's idle time-out does
// to a request that crosses it on the wire. Every request that reaches the server is counted by path.
#pragma once

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <chrono>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

class DyingKeepAliveServer {
  public:
    DyingKeepAliveServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(listener_, 64);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~DyingKeepAliveServer() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        acceptor_.join();
        ::close(listener_);
        {
            std::lock_guard lock(mutex_);
            for (int fd : open_) {
                ::shutdown(fd, SHUT_RDWR);
            }
        }
        for (auto& t : connections_) {
            t.join();
        }
    }

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return baseUrl() + path; }
    // Requests that reached the server for `path` (without the query), answered or not.
    int arrived(const std::string& path) const {
        std::lock_guard lock(mutex_);
        const auto it = arrived_.find(path);
        return it == arrived_.end() ? 0 : it->second;
    }
    void answer(std::string body) {
        std::lock_guard lock(mutex_);
        body_ = std::move(body);
    }

  private:
    void acceptLoop() {
        while (!stopping_) {
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) {
                return;
            }
            std::lock_guard lock(mutex_);
            open_.push_back(fd);
            connections_.emplace_back([this, fd] { serve(fd); });
        }
    }

    // One request's head and body; false when the peer went away first.
    static bool readRequest(int fd, std::string& buffer, std::string& path) {
        std::size_t end;
        while ((end = buffer.find("\r\n\r\n")) == std::string::npos) {
            char chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                return false;
            }
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
        const std::string head = buffer.substr(0, end);
        std::size_t length = 0;
        for (std::size_t at = head.find("\r\n"); at != std::string::npos; at = head.find("\r\n", at + 2)) {
            static const std::string name = "content-length:";
            std::string line = head.substr(at + 2, head.find("\r\n", at + 2) - at - 2);
            std::string lower;
            for (char c : line.substr(0, name.size())) {
                lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            if (lower == name) {
                length = std::stoul(line.substr(name.size()));
            }
        }
        while (buffer.size() < end + 4 + length) {
            char chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                return false;
            }
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
        const std::size_t space = head.find(' ');
        path = head.substr(space + 1, head.find_first_of(" ?", space + 1) - space - 1);
        buffer.erase(0, end + 4 + length);
        return true;
    }

    void serve(int fd) {
        std::string buffer;
        std::string path;
        for (bool first = true; readRequest(fd, buffer, path); first = false) {
            std::string body;
            {
                std::lock_guard lock(mutex_);
                ++arrived_[path];
                body = body_;
            }
            if (!first) {
                break; // the connection dies under the request: no answer
            }
            const std::string reply =
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\nConnection: keep-alive\r\n\r\n" + body;
            ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
        ::shutdown(fd, SHUT_RDWR);
        std::lock_guard lock(mutex_);
        std::erase(open_, fd);
        ::close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::vector<int> open_;
    std::map<std::string, int> arrived_;
    std::string body_ = R"({"errno":0,"data":{}})";
};
