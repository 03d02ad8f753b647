#include "engine/net/HttpClient.h"

#include "HttpDone.h"
#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"

#include <curl/curl.h>
#include <strings.h>

namespace engine {

// Everything the worker needs, copied from the request on the main thread at send time. The worker
// never touches the request object itself (reference counts are main-thread only).
struct HttpClient::Transfer {
    HttpRequest* request = nullptr;
    HttpRequest::Type type = HttpRequest::Type::Get;
    std::string url;
    std::string origin; // scheme://host:port, the unit of the connection cap
    std::vector<std::string> headerLines;
    std::string body;
    int connectTimeout = 0;
    int readTimeout = 0;
    std::string caFile;
    std::size_t maxAnswerBytes = 0;
    bool idempotent = true;
    HttpRequest::Decoder decoder; // copied on the main thread, run on the worker

    CURL* easy = nullptr; // owned by the worker's pool, not by the transfer
    curl_slist* headers = nullptr;
    std::string received;
    bool tooLarge = false;
    std::vector<std::string> responseHeaders;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() { curl_slist_free_all(headers); }
};

namespace {

constexpr int kConnectionsPerHost = 6;
// Finished transfer handles kept for reuse; more than this many idle ones are cleaned up.
constexpr std::size_t kIdleHandles = 32;

} // namespace

// Keeps the body up to the transfer's limit; one byte more fails the transfer (a write error).
size_t HttpClient::onBody(char* ptr, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->received.size() + n > t->maxAnswerBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->received.append(ptr, n);
    return n;
}

namespace {

size_t onHeader(char* ptr, size_t size, size_t count, void* user) {
    auto* lines = static_cast<std::vector<std::string>*>(user);
    std::string line(ptr, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    // A new status line starts the headers of a later answer (after a redirect or "100 Continue").
    if (line.rfind("HTTP/", 0) == 0) {
        lines->clear();
    }
    if (!line.empty()) {
        lines->push_back(std::move(line));
    }
    return size * count;
}

// "scheme://authority" of a URL: transfers to one origin share its connections.
std::string originOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) {
        return url;
    }
    const std::size_t end = url.find_first_of("/?#", scheme + 3);
    return url.substr(0, end);
}

bool hasHeader(const std::vector<std::string>& lines, const char* name) {
    std::string prefix = std::string(name) + ":";
    for (const auto& line : lines) {
        if (line.size() >= prefix.size() && strncasecmp(line.c_str(), prefix.c_str(), prefix.size()) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

HttpClient::HttpClient() {
    // The queue must outlive the client: constructing it first orders its destruction after ours.
    MainQueue::shared();
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) {
        logError("http: libcurl could not be initialised");
    }
    multi_ = curl_multi_init();
    // As browsers do: a few connections per server, further transfers wait for a free one. Small
    // servers (the development server among them) accept only a short queue of new connections.
    if (multi_ != nullptr) {
        curl_multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS,
                          static_cast<long>(kConnectionsPerHost));
    }
}

HttpClient::~HttpClient() {
    // At process exit the requests' callbacks may capture objects already destroyed: leave them.
    stop(false);
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::send(HttpRequest* request) {
    ENGINE_DEBUG_CHECK_MAIN_THREAD("HttpClient::send");
    if (request == nullptr) {
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->type = request->requestType();
    t->url = request->url();
    t->origin = originOf(t->url);
    t->headerLines = request->headers();
    t->body = request->requestData();
    t->connectTimeout = connectTimeout_;
    t->readTimeout = readTimeout_;
    t->maxAnswerBytes = request->maxAnswerBytes() != 0 ? request->maxAnswerBytes() : maxAnswerBytes_.load();
    t->idempotent = request->isIdempotent();
    t->decoder = request->responseDecoder();
    bool behindBusyConnections = false;
    {
        std::lock_guard lock(mutex_);
        t->caFile = caFile_;
        if (shutDown_) {
            logWarning("http: client is shut down; not sending " + t->url);
            return;
        }
        request->retain();
        ++held_[request];
        if (multi_ == nullptr) {
            // No transfer engine: report the failure like any other, on a later frame.
            auto done = std::make_unique<Done>();
            done->request = request;
            done->error = "libcurl is not available";
            deliver(std::move(done));
            return;
        }
        // Behind busy connections the transfer could not start anyway: the worker takes it when one
        // of those transfers ends, which wakes it by itself.
        behindBusyConnections = saturated_.count(t->origin) > 0;
        incoming_.push_back(std::move(t));
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { workerLoop(); });
        }
    }
    // A busy worker looks at the queue before it waits again: only a waiting one needs waking.
    if (polling_.load() && !behindBusyConnections) {
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
    }
}

void HttpClient::shutdown() {
    stop(true);
}

void HttpClient::stop(bool releaseRequests) {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        shutDown_ = true;
    }
    // Completions already queued check this and do nothing.
    life_->alive = false;
    if (multi_ != nullptr) {
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
    }
    if (worker_.joinable()) {
        worker_.join();
    }
    {
        std::lock_guard lock(mutex_);
        incoming_.clear();
    }
    auto held = std::move(held_);
    held_.clear();
    if (releaseRequests) {
        for (auto& [request, count] : held) {
            for (int i = 0; i < count; ++i) {
                request->release();
            }
        }
    } else if (!held.empty()) {
        // Kept reachable on purpose so that no callback's captures are destroyed during exit.
        static auto* parked = new std::vector<HttpRequest*>();
        for (auto& [request, count] : held) {
            parked->push_back(request);
        }
    }
}

void HttpClient::startTransfers(void* multiHandle, std::map<void*, std::unique_ptr<Transfer>>& active) {
    auto* multi = static_cast<CURLM*>(multiHandle);
    {
        std::lock_guard lock(mutex_);
        for (auto& t : incoming_) {
            waiting_.push_back(std::move(t));
        }
        incoming_.clear();
    }
    // At most kConnectionsPerHost transfers per origin are handed to libcurl, in the order sent; the
    // rest wait here. (libcurl's own queue for a full host can leave a transfer waiting until its next
    // time-out instead of starting it when a connection comes free.)
    std::vector<std::unique_ptr<Transfer>> batch;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        int& busy = perOrigin_[(*it)->origin];
        if (busy >= kConnectionsPerHost) {
            ++it;
            continue;
        }
        ++busy;
        batch.push_back(std::move(*it));
        it = waiting_.erase(it);
    }
    for (auto& t : batch) {
        // A handle of an earlier transfer, reset to its defaults, saves setting one up from nothing.
        if (!idleHandles_.empty()) {
            t->easy = idleHandles_.back();
            idleHandles_.pop_back();
            curl_easy_reset(t->easy);
        } else {
            t->easy = curl_easy_init();
        }
        std::string problem = t->easy == nullptr ? "cannot create a transfer" : configure(t->easy, t.get());
        if (problem.empty() && curl_multi_add_handle(multi, t->easy) == CURLM_OK) {
            CURL* easy = t->easy;
            active.emplace(easy, std::move(t));
            continue;
        }
        if (t->easy != nullptr) {
            curl_easy_cleanup(t->easy);
        }
        --perOrigin_[t->origin];
        auto done = std::make_unique<Done>();
        done->request = t->request;
        done->error = problem.empty() ? "cannot start the transfer" : problem;
        deliver(std::move(done));
    }
}

std::unique_ptr<HttpClient::Done> HttpClient::finish(std::unique_ptr<Transfer> t, int resultCode) {
    const auto result = static_cast<CURLcode>(resultCode);
    if (--perOrigin_[t->origin] == 0) {
        perOrigin_.erase(t->origin);
    }
    CURL* easy = t->easy;
    auto done = std::make_unique<Done>();
    done->request = t->request;
    done->succeed = result == CURLE_OK;
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    done->code = code > 0 ? code : -1;
    done->headers = std::move(t->responseHeaders);
    if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        done->succeed = false;
        done->error =
            "the answer is larger than the limit of " + std::to_string(t->maxAnswerBytes) + " bytes";
    } else if (!done->succeed) {
        done->error = t->error[0] != '\0' ? std::string(t->error) : curl_easy_strerror(result);
    } else {
        done->data = std::move(t->received);
        if (t->decoder) {
            try {
                done->decoded = t->decoder(done->data);
            } catch (const std::exception& e) {
                logWarning(std::string("http: the answer's decoder failed: ") + e.what());
            }
        }
    }
    if (idleHandles_.size() < kIdleHandles) {
        idleHandles_.push_back(easy);
    } else {
        curl_easy_cleanup(easy);
    }
    return done;
}

void HttpClient::workerLoop() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<void*, std::unique_ptr<Transfer>> active; // by easy handle
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                break;
            }
        }
        startTransfers(multi, active);
        int running = 0;
        curl_multi_perform(multi, &running);
        std::vector<std::unique_ptr<Done>> finished; // this round's completions
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = msg->easy_handle;
            CURLcode result = msg->data.result;
            auto found = active.find(easy);
            if (found == active.end()) {
                continue;
            }
            std::unique_ptr<Transfer> t = std::move(found->second);
            active.erase(found);
            curl_multi_remove_handle(multi, easy);
            finished.push_back(finish(std::move(t), result));
        }
        if (!finished.empty()) {
            deliver(std::move(finished)); // one hand-off for the whole round
            continue; // start what waited for these connections before waiting on the sockets
        }
        // Waits for socket activity, libcurl's own next time-out, or a wake-up from send/shutdown. The
        // flag goes up before the last look at the queue, so a send either is seen here or wakes us.
        polling_.store(true);
        bool more = false;
        {
            std::lock_guard lock(mutex_);
            more = !incoming_.empty() || stopping_;
            saturated_.clear();
            const std::string* last = nullptr; // waiting transfers of one origin usually sit together
            for (const auto& t : waiting_) {
                if (last == nullptr || *last != t->origin) {
                    saturated_.insert(t->origin);
                    last = &t->origin;
                }
            }
        }
        if (!more) {
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        polling_.store(false);
    }
    // Abandon whatever is still in flight.
    for (auto& [easy, t] : active) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
    active.clear();
    waiting_.clear();
    perOrigin_.clear();
    for (void* easy : idleHandles_) {
        curl_easy_cleanup(easy);
    }
    idleHandles_.clear();
}

std::string HttpClient::configure(void* handle, Transfer* t) {
    auto* easy = static_cast<CURL*>(handle);
    curl_slist** headers = &t->headers;
    auto ok = [](CURLcode c) { return c == CURLE_OK; };
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    if (!ok(curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str()))) {
        return "malformed URL: " + t->url;
    }
    // Only web schemes: a URL named by a server record must not read local files or reach
    // other protocols, including through a redirect.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A GET follows up to five redirects, to any host (pictures served through a redirect). A POST
    // follows none: its 3xx is its answer. Followed, a 307 or 308 would send the body again, to
    // whatever host the answer names, and the server it was meant for may already have acted on it.
    const bool follow = t->type != HttpRequest::Type::Post;
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, follow ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!t->caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, t->caFile.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(t->connectTimeout));
    if (t->readTimeout > 0) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(t->readTimeout));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(t->connectTimeout + t->readTimeout));
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    // Refused at once when the announced length is already over the limit; onBody catches the rest.
    if (t->maxAnswerBytes <= static_cast<std::size_t>(INT64_MAX)) {
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxAnswerBytes));
    }
    // libcurl repeats a request once, on a fresh connection, when a reused one dies before any answer.
    // The server may have acted on the first copy, so a request that is not idempotent never rides on
    // a reused connection: it gets a new one, where nothing is ever repeated.
    if (!t->idempotent) {
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    }
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t->responseHeaders);
    if (t->type == HttpRequest::Type::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.data()); // t->body lives as long as the handle
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    for (const auto& line : t->headerLines) {
        *headers = curl_slist_append(*headers, line.c_str());
    }
    // No "100 Continue" round trip before a body.
    if (!hasHeader(t->headerLines, "Expect")) {
        *headers = curl_slist_append(*headers, "Expect:");
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, *headers);
    return {};
}

} // namespace engine
