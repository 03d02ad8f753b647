// The HTTP client's main-thread side, the same on every host: its settings, the requests it holds, and
// the delivery of finished transfers to their completions through the main queue. The transfers
// themselves are the backend's (HttpClient.cpp: libcurl; web/HttpClient.cpp: the browser's fetch).
#include "HttpDone.h"
#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/net/HttpClient.h"

namespace engine {

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

void HttpClient::setTimeoutForConnect(int seconds) {
    connectTimeout_ = seconds > 0 ? seconds : 0;
}

void HttpClient::setTimeoutForRead(int seconds) {
    readTimeout_ = seconds > 0 ? seconds : 0;
}

void HttpClient::setMaxAnswerBytes(std::size_t bytes) {
    maxAnswerBytes_ = bytes != 0 ? bytes : kDefaultMaxAnswerBytes;
}

void HttpClient::setCertificateAuthorities(std::string pemFile) {
    std::lock_guard lock(mutex_);
    caFile_ = std::move(pemFile);
}

std::string HttpClient::certificateAuthorities() const {
    std::lock_guard lock(mutex_);
    return caFile_;
}

std::size_t HttpClient::pendingCount() const {
    std::size_t n = 0;
    for (const auto& [request, count] : held_) {
        n += static_cast<std::size_t>(count);
    }
    return n;
}

void HttpClient::deliver(std::unique_ptr<Done> done) {
    std::vector<std::unique_ptr<Done>> one;
    one.push_back(std::move(done));
    deliver(std::move(one));
}

void HttpClient::deliver(std::vector<std::unique_ptr<Done>> batch) {
    std::shared_ptr<Life> life = life_;
    auto shared = std::make_shared<std::vector<std::unique_ptr<Done>>>(std::move(batch));
    MainQueue::shared().post([this, life, shared] {
        for (auto& done : *shared) {
            if (!life->alive) {
                return; // shut down (possibly by an earlier completion): shutdown() released what it held
            }
            complete(*done);
        }
    });
}

void HttpClient::complete(Done& done) {
    HttpRequest* request = done.request;
    auto it = held_.find(request);
    if (it == held_.end()) {
        return;
    }
    if (--it->second == 0) {
        held_.erase(it);
    }
    auto* response = new HttpResponse();
    response->request_ = request;
    response->succeed_ = done.succeed;
    response->code_ = done.code;
    response->data_ = std::move(done.data);
    response->error_ = std::move(done.error);
    response->headers_ = std::move(done.headers);
    response->decoded_ = std::move(done.decoded);
    // Copied first: the callback may replace the request's own callback or send it again.
    HttpRequest::Callback callback = request->responseCallback();
    try {
        if (callback) {
            callback(this, response);
        }
    } catch (const std::exception& e) {
        // The other completions of the batch still run; nothing crosses the frame loop.
        logError(std::string("http: a completion threw: ") + e.what());
    } catch (...) {
        logError("http: a completion threw");
    }
    response->release();
    request->release();
}

} // namespace engine
