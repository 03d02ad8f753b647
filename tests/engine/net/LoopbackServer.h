// A small HTTP server on a free loopback port, run on its own thread for the duration of a test.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <mutex>
#include <string>
#include <thread>

// Answers HTTP requests on a real socket, so that a client under test meets genuine statuses,
// chunked bodies, redirects and stalls. The constructor registers the routes, binds a port the
// system picks and only then starts the listening thread. Handlers run on the pool's threads, so
// what they share with the test is either atomic (the two counters) or guarded by mutex_
// (released_). The destructor lets waiting handlers go before it stops the server and joins the
// thread.
class LoopbackServer {
  public:
    LoopbackServer() {
        // Idle keep-alive connections hold a thread each; leave room for every connection at once.
        server_.new_task_queue = [] { return new httplib::ThreadPool(16); };
        server_.set_tcp_nodelay(true);
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            if (res.status != 204) { // a 204 answer has no body
                res.set_content("status " + std::string(req.matches[1]), "text/plain");
            }
        });
        server_.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(binaryBody(), "application/octet-stream");
        });
        server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted before the answer is filled in, so a test that holds its answer also sees
            // the hit.
            ++hits;
            res.set_header("X-Request-Type", req.get_header_value("Content-Type"));
            res.set_content(req.body, "application/octet-stream");
        });
        // n bytes with a Content-Length, or sent in chunks without one.
        server_.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
        });
        server_.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t total = std::stoul(req.matches[1]);
            // The provider is called again and again with the bytes sent so far: /chunked/10000
            // goes out as 4096, 4096 and 1808 bytes, and the fourth call ends the body.
            res.set_chunked_content_provider(
                "application/octet-stream", [total](std::size_t offset, httplib::DataSink& sink) {
                    if (offset < total) {
                        const std::string part(std::min<std::size_t>(4096, total - offset), 'x');
                        sink.write(part.data(), part.size());
                    } else {
                        sink.done();
                    }
                    return true;
                });
        });
        server_.Get("/moved",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/binary"); });
        // A POST answered with a redirect (status n) to the echo here under another host name, or to
        // the same origin.
        server_.Post(R"(/post-moved/(\d+)/(other|same))",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         const std::string host = req.matches[2] == "other" ? "localhost" : "127.0.0.1";
                         res.status = std::stoi(req.matches[1]);
                         res.set_header("Location", "http://" + host + ":" + std::to_string(port_) + "/echo");
                     });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server_.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Answer", "  forty two ");
            res.set_content(req.get_header_value("X-Probe"), "text/plain");
        });
        server_.Get("/id", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.set_content(req.get_param_value("n"), "text/plain");
        });
        // Answers only when released (or after ten seconds), to stand for a stalled server.
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a test can tell that its request has arrived and is
            // being held.
            ++slowArrived;
            std::unique_lock lock(mutex_);
            // released_ is never set back, so a request that comes after release() is answered at
            // once.
            cv_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LoopbackServer() {
        // Without this a handler still waiting in /slow would hold up the join for as much as ten
        // seconds.
        release();
        server_.stop();
        thread_.join();
    }
    void release() {
        std::lock_guard lock(mutex_);
        // Set under the lock, or a handler that has just tested the flag but is not yet asleep
        // would miss the wake-up.
        released_ = true;
        cv_.notify_all();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    static std::string binaryBody() {
        std::string body;
        for (int i = 0; i < 1024; ++i) {
            // 7 and 256 have no common factor, so each run of 256 bytes holds every byte value
            // once, zero included; i = 37 gives 259 % 256 = 3.
            body.push_back(static_cast<char>(i * 7 % 256));
        }
        return body;
    }

    std::atomic<int> hits{0};
    std::atomic<int> slowArrived{0};

  private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
};
