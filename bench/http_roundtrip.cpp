// 100 sequential HTTP round trips on loopback through the engine's client (worker thread, completion
// through the main-thread queue) against the bare work: a plain libcurl easy handle reused in a loop,
// same server, same request. The ratio is the client's time over the bare loop's.
#include "engine/base/MainQueue.h"
#include "engine/base/Ref.h"
#include "engine/net/HttpClient.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <curl/curl.h>
#include <httplib.h>
#include <string>
#include <thread>

namespace {

constexpr int kRoundTrips = 100;

class PingServer {
  public:
    PingServer() {
        server_.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"errno\":0,\"data\":\"pong\"}", "application/json");
        });
        server_.set_keep_alive_max_count(1000000);
        server_.set_tcp_nodelay(true); // no delayed-acknowledgement stall between header and body
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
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

// Returns the number of answers that arrived.
int bareLoop(const std::string& url) {
    CURL* easy = curl_easy_init();
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, sink);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    int ok = 0;
    for (int i = 0; i < kRoundTrips; ++i) {
        body.clear();
        ok += curl_easy_perform(easy) == CURLE_OK && !body.empty();
    }
    curl_easy_cleanup(easy);
    return ok;
}

int clientLoop(engine::HttpClient& client, const std::string& url) {
    int ok = 0;
    bool done = false;
    engine::RefPtr<engine::HttpRequest> request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setResponseCallback([&](engine::HttpClient*, engine::HttpResponse* response) {
        ok += response->isSucceed() && !response->responseData().empty();
        done = true;
    });
    for (int i = 0; i < kRoundTrips; ++i) {
        done = false;
        client.send(request.get());
        // The main thread drains the queue as its frame loop would, here without waiting for a frame.
        while (!done) {
            engine::MainQueue::shared().drain();
            std::this_thread::yield();
        }
    }
    engine::AutoreleasePool::current().drain();
    return ok;
}

void BM_HttpRoundTrips(benchmark::State& state) {
    PingServer server;
    engine::HttpClient client;
    const std::string url = server.url();
    double clientSeconds = 0;
    double bareSeconds = 0;
    int failures = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        failures += kRoundTrips - clientLoop(client, url);
        auto t1 = std::chrono::steady_clock::now();
        failures += kRoundTrips - bareLoop(url);
        auto t2 = std::chrono::steady_clock::now();
        clientSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    client.shutdown();
    double trips = static_cast<double>(state.iterations()) * kRoundTrips;
    state.counters["client_rps"] = trips / clientSeconds;
    state.counters["bare_curl_rps"] = trips / bareSeconds;
    state.counters["ratio_client_over_bare"] = clientSeconds / bareSeconds;
    state.counters["failures"] = failures;
    if (failures > 0) {
        state.SkipWithError("some round trips failed");
    }
}
BENCHMARK(BM_HttpRoundTrips)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
