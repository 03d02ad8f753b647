// The asynchronous HTTP client: transfers run on one worker thread (libcurl's multi interface) and
// every completion runs on the main thread through MainQueue, on a later frame than the send.
// send() and shutdown() are called on the main thread.
#pragma once

#include "engine/base/Ref.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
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
    // Largest answer body accepted (default 16 MiB): a longer answer fails as an ordinary transfer
    // failure, before more is kept. A request may ask for its own limit; 0 restores the default.
    // Applies to requests sent afterwards.
    void setMaxAnswerBytes(std::size_t bytes);
    std::size_t maxAnswerBytes() const { return maxAnswerBytes_.load(); }
    static constexpr std::size_t kDefaultMaxAnswerBytes = 16u << 20;
    // A PEM file of certificate authorities to trust for https instead of the system's (a private
    // test or staging server); empty restores the system's. Verification always stays on.
    void setCertificateAuthorities(std::string pemFile);
    std::string certificateAuthorities() const;

    // Retains the request until its completion has run. Transfer handles and kept-alive connections are
    // reused from one request to the next; a request that is not idempotent never goes on a reused
    // connection (see HttpRequest::setIdempotent). Only http and https URLs are fetched; any
    // other scheme completes as a failed transfer. Ignored (with a warning) after shutdown().
    void send(HttpRequest* request);
    // Stops every transfer, joins the worker and drops completions not yet run: no callback runs
    // afterwards. Requests still held are released. Safe to call more than once.
    void shutdown();
    // Transfers sent and not yet completed on the main thread.
    std::size_t pendingCount() const;

#if defined(__EMSCRIPTEN__)
    // The web backend: the page's JavaScript reports the outcome of transfer `id` (see web/HttpClient.cpp).
    void arrived(int id, bool succeed, int status, const char* data, int size, const char* headers,
                 const char* error);
#endif

  private:
    struct Transfer;
    struct Done;
    struct Life {
        std::atomic<bool> alive{true};
    };

    void workerLoop();
    void startTransfers(void* multi, std::map<void*, std::unique_ptr<Transfer>>& active);
    // Worker: the completion of a finished transfer; its handle goes back to the pool.
    std::unique_ptr<Done> finish(std::unique_ptr<Transfer> t, int result);
    void deliver(std::unique_ptr<Done> done);
    void deliver(std::vector<std::unique_ptr<Done>> batch); // one main-queue task, in order
    void complete(Done& done);                              // main thread: runs one completion
    static std::size_t onBody(char* ptr, std::size_t size, std::size_t count, void* transfer);
    // Sets up a libcurl easy handle; returns the problem, empty when it is ready.
    static std::string configure(void* easy, Transfer* t);
    void stop(bool releaseRequests);

    std::atomic<int> connectTimeout_{30};
    std::atomic<int> readTimeout_{60};
    std::atomic<std::size_t> maxAnswerBytes_{kDefaultMaxAnswerBytes};
    std::string caFile_; // guarded by mutex_

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_; // sent, not yet picked up by the worker
    std::set<std::string> saturated_; // origins whose connections were all busy when the worker last waited
    bool stopping_ = false;
    bool shutDown_ = false;
    void* multi_ = nullptr;            // CURLM*, used by the worker; curl_multi_wakeup from other threads
    std::atomic<bool> polling_{false}; // the worker is (about to be) waiting in curl_multi_poll
    std::vector<void*> idleHandles_;   // worker only: finished easy handles kept for the next transfers
    // Worker only: transfers waiting for a connection of their origin, and transfers running per origin.
    std::deque<std::unique_ptr<Transfer>> waiting_;
    std::map<std::string, int> perOrigin_;
    std::thread worker_;

    // Main thread only: requests retained until their completion runs (a count per request, since a
    // request may be sent again from inside its own completion).
    std::map<HttpRequest*, int> held_;
#if defined(__EMSCRIPTEN__)
    std::map<int, std::unique_ptr<Transfer>> inFlight_; // by the id the page's JavaScript knows
#endif
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

} // namespace engine
