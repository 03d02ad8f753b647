// Throughput of the engine's HTTP client (worker thread, completions through the main-thread queue)
// against the bare work on the same loopback server: a plain libcurl multi loop on one thread, easy
// handles reused, the same connection cap per server and the same GET. The argument is the number of
// requests kept in flight; both sides finish the same number of requests per round, side by side.
// `ratio` is the client's requests per second over the bare loop's (1 means no overhead).
#include "engine/base/MainQueue.h"
#include "engine/base/Ref.h"
#include "engine/net/HttpClient.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <curl/curl.h>
#include <httplib.h>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kRequestsPerRound = 600;
constexpr long kConnectionsPerHost = 6; // the client's own cap, so both sides open the same connections

class PingServer {
  public:
    PingServer() {
        server_.new_task_queue = [] { return new httplib::ThreadPool(128); };
        server_.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"errno\":0,\"data\":\"pong\"}", "application/json");
        });
        server_.set_keep_alive_max_count(1000000);
        server_.set_tcp_nodelay(true); // no delayed-acknowledgement stall between header and body
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~PingServer() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ping"; }

  private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
};

size_t sink(char* ptr, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(ptr, size * count);
    return size * count;
}

// The bare loop: `inFlight` easy handles on one multi handle, each re-added as soon as it finishes.
class BareLoop {
  public:
    BareLoop(const std::string& url, int inFlight) : url_(url), bodies_(static_cast<std::size_t>(inFlight)) {
        multi_ = curl_multi_init();
        curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
        for (auto& body : bodies_) {
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, sink);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
            curl_easy_setopt(easy, CURLOPT_PRIVATE, &body);
            easies_.push_back(easy);
        }
    }
    ~BareLoop() {
        for (CURL* easy : easies_) {
            curl_easy_cleanup(easy);
        }
        curl_multi_cleanup(multi_);
    }

    // Returns the number of answers that arrived.
    int run(int total) {
        int started = 0;
        int ok = 0;
        int finished = 0;
        for (CURL* easy : easies_) {
            if (started < total) {
                curl_multi_add_handle(multi_, easy);
                ++started;
            }
        }
        while (finished < total) {
            int running = 0;
            curl_multi_perform(multi_, &running);
            bool readded = false;
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
                if (msg->msg != CURLMSG_DONE) {
                    continue;
                }
                CURL* easy = msg->easy_handle;
                std::string* body = nullptr;
                curl_easy_getinfo(easy, CURLINFO_PRIVATE, &body);
                ok += msg->data.result == CURLE_OK && !body->empty();
                body->clear();
                ++finished;
                curl_multi_remove_handle(multi_, easy);
                if (started < total) {
                    curl_multi_add_handle(multi_, easy);
                    ++started;
                    readded = true;
                }
            }
            // A handle added again starts at once; only then is there something to wait for.
            if (finished < total && !readded) {
                curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
            }
        }
        return ok;
    }

  private:
    std::string url_;
    std::vector<std::string> bodies_;
    std::vector<CURL*> easies_;
    CURLM* multi_ = nullptr;
};

// The client: `inFlight` requests sent, each completion sends the next until `total` have finished.
// The main thread drains the queue as its frame loop would, here without waiting for a frame.
int clientLoop(engine::HttpClient& client, const std::string& url, int inFlight, int total) {
    int ok = 0;
    int finished = 0;
    int started = 0;
    std::vector<engine::RefPtr<engine::HttpRequest>> requests;
    for (int i = 0; i < inFlight; ++i) {
        engine::RefPtr<engine::HttpRequest> request = engine::HttpRequest::create();
        request->setUrl(url);
        request->setResponseCallback([&](engine::HttpClient* c, engine::HttpResponse* response) {
            ok += response->isSucceed() && !response->responseData().empty();
            ++finished;
            if (started < total) {
                ++started;
                c->send(response->request());
            }
        });
        requests.push_back(request);
    }
    for (auto& request : requests) {
        if (started < total) {
            ++started;
            client.send(request.get());
        }
    }
    // Right after work it looks again at once; after a quiet while it sleeps a little between looks,
    // as an idle main loop would, leaving the processor to the worker and the server.
    auto lastWork = std::chrono::steady_clock::now();
    while (finished < total) {
        if (engine::MainQueue::shared().drain() != 0) {
            lastWork = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - lastWork < std::chrono::microseconds(200)) {
            std::this_thread::yield();
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(10));
        }
    }
    engine::AutoreleasePool::current().drain();
    return ok;
}

void BM_HttpThroughput(benchmark::State& state) {
    const int inFlight = static_cast<int>(state.range(0));
    PingServer server;
    engine::HttpClient client;
    BareLoop bare(server.url(), inFlight);
    const std::string url = server.url();
    // One round each first, so both sides start with their connections open.
    int failures = kRequestsPerRound - clientLoop(client, url, inFlight, kRequestsPerRound);
    failures += kRequestsPerRound - bare.run(kRequestsPerRound);
    double clientSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        failures += kRequestsPerRound - clientLoop(client, url, inFlight, kRequestsPerRound);
        const auto t1 = std::chrono::steady_clock::now();
        failures += kRequestsPerRound - bare.run(kRequestsPerRound);
        const auto t2 = std::chrono::steady_clock::now();
        clientSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    client.shutdown();
    const double requests = static_cast<double>(state.iterations()) * kRequestsPerRound;
    state.counters["client_rps"] = requests / clientSeconds;
    state.counters["bare_curl_rps"] = requests / bareSeconds;
    state.counters["ratio"] = bareSeconds / clientSeconds; // throughput: client over bare
    state.counters["failures"] = failures;
    if (failures > 0) {
        state.SkipWithError("some requests failed");
    }
}
BENCHMARK(BM_HttpThroughput)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
