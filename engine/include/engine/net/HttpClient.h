// The asynchronous HTTP client: transfers run on one worker thread (libcurl's multi interface) and
// every completion runs on the main thread through MainQueue, on a later frame than the send.
// send() and shutdown() are called on the main thread.
#pragma once

#include "engine/base/Ref.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class HttpClient {
  public:
    static HttpClient& shared();

    HttpClient();
    ~HttpClient(); // stops like shutdown() but leaves requests still held to the process (exit-safe)
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // At most six connections per server; further transfers wait for one to be free.
    // Seconds allowed to establish a connection (default 30). Applies to requests sent afterwards.
    void setTimeoutForConnect(int seconds);
    int timeoutForConnect() const { return connectTimeout_.load(); }
    // Seconds a transfer may go without progress (default 60); the whole exchange is also capped at
    // connect + read seconds, so a stalled or trickling server cannot hold a request. 0 turns both off.
    void setTimeoutForRead(int seconds);
    int timeoutForRead() const { return readTimeout_.load(); }
    // A PEM file of certificate authorities to trust for https instead of the system's (a private
    // test or staging server); empty restores the system's. Verification always stays on.
    void setCertificateAuthorities(std::string pemFile);
    std::string certificateAuthorities() const;

    // Retains the request until its completion has run. Only http and https URLs are fetched; any
    // other scheme completes as a failed transfer. Ignored (with a warning) after shutdown().
    void send(HttpRequest* request);
    // Stops every transfer, joins the worker and drops completions not yet run: no callback runs
    // afterwards. Requests still held are released. Safe to call more than once.
    void shutdown();
    // Transfers sent and not yet completed on the main thread.
    std::size_t pendingCount() const;

  private:
    struct Transfer;
    struct Done;
    struct Life {
        std::atomic<bool> alive{true};
    };

    void workerLoop();
    void startTransfers(void* multi, std::map<void*, std::unique_ptr<Transfer>>& active);
    void deliver(std::unique_ptr<Done> done);
    // Sets up a libcurl easy handle; returns the problem, empty when it is ready.
    static std::string configure(void* easy, Transfer* t);
    void stop(bool releaseRequests);

    std::atomic<int> connectTimeout_{30};
    std::atomic<int> readTimeout_{60};
    std::string caFile_; // guarded by mutex_

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_; // sent, not yet picked up by the worker
    bool stopping_ = false;
    bool shutDown_ = false;
    void* multi_ = nullptr; // CURLM*, used by the worker; curl_multi_wakeup from other threads
    std::thread worker_;

    // Main thread only: requests retained until their completion runs (a count per request, since a
    // request may be sent again from inside its own completion).
    std::map<HttpRequest*, int> held_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

} // namespace engine
