// Transport of Server: POST and GET through the HTTP client (or the test transport), answers parsed on
// the HTTP worker, the standard answer handling, the log lines and the re-sending of round start and end.
#include "bridge/Bridge.h"
#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/net/HttpClient.h"
#include "model/JsonRead.h"
#include "net/ClientConfig.h"
#include "net/LogRedaction.h"
#include "net/Server.h"

#include <algorithm>
#include <any>
#include <chrono>
#include <random>

using nlohmann::json;

namespace {

constexpr const char* kContentType = "Content-Type: application/json; charset=utf-8";

// The server's answer document: success is an integer "errno" of 0, and the payload is "data".
bool succeeded(bool transferOk, const json& document) {
    const json* errnoValue = jsonread::member(document, "errno");
    return transferOk && errnoValue != nullptr &&
           (errnoValue->is_number_integer() || errnoValue->is_number_unsigned()) &&
           jsonread::toInt64(*errnoValue) == 0;
}

bool hasData(const json& document) {
    return document.is_object() && document.contains("data");
}

} // namespace

struct Server::Resend {
    OutgoingRequest request;
    ReplyDone done;
    int failures = 0;
    // A new envelope of the same request, and when the one in `request` was made.
    std::function<std::string()> rebuild;
    std::chrono::steady_clock::time_point madeAt = std::chrono::steady_clock::now();
};

void Server::log(const std::string& line) const {
    qn::Bridge::getInstance()->print(line);
    if (logObserver_) {
        logObserver_(line);
    }
}

std::string Server::baseUrl() const {
    ClientConfig::shared().ensureLoaded();
    return ClientConfig::shared().apiBaseUrl;
}

std::chrono::milliseconds Server::nextPause(int failures) {
    static std::minstd_rand random{std::random_device{}()};
    double pause = static_cast<double>(firstPause_.count());
    for (int i = 1; i < failures && pause < static_cast<double>(pauseCeiling_.count()); ++i) {
        pause *= 2;
    }
    pause = std::min(pause, static_cast<double>(pauseCeiling_.count()));
    // Jitter of +-25 % keeps many clients from coming back in step.
    pause *= std::uniform_real_distribution<double>(0.75, 1.25)(random);
    return std::chrono::milliseconds(static_cast<int64_t>(pause));
}

Server::Reply Server::decode(Reading reading, bool transferOk, long status, const std::string& body) {
    Reply reply;
    reply.transferOk = transferOk;
    reply.status = status;
    if (reading == Reading::Bytes) {
        reply.body = body;
        return reply;
    }
    if (!body.empty()) {
        reply.document = jsonread::parse(body).value_or(json());
    }
    if (reading == Reading::WholeJson) {
        reply.logText = netlog::logText(reply.document);
    } else {
        reply.logText = hasData(reply.document) ? netlog::logText(reply.document["data"]) : "null";
    }
    return reply;
}

void Server::send(OutgoingRequest request, Reading reading, std::size_t maxAnswerBytes, ReplyDone done) {
    // Nothing thrown by a handler may reach the engine's frame loop.
    ReplyDone guarded = [done = std::move(done)](Reply reply) {
        try {
            done(std::move(reply));
        } catch (const std::exception& e) {
            engine::logError(std::string("server: a response handler failed: ") + e.what());
        } catch (...) {
            engine::logError("server: a response handler failed");
        }
    };
    if (transport_) {
        transport_(request, [guarded, reading](bool transferOk, long status, const std::string& body) {
            guarded(decode(reading, transferOk, status, body));
        });
        return;
    }
    engine::HttpRequest* http = engine::HttpRequest::create();
    http->setRequestType(request.post ? engine::HttpRequest::Type::Post : engine::HttpRequest::Type::Get);
    http->setUrl(std::move(request.url));
    http->setHeaders(std::move(request.headers));
    http->setRequestData(std::move(request.body));
    http->setMaxAnswerBytes(maxAnswerBytes);
    if (reading != Reading::Bytes) {
        // The parse (and the log text) of a large answer must not stall a frame: done on the worker.
        http->setResponseDecoder([reading](const std::string& body) {
            return std::any(std::make_shared<Reply>(decode(reading, true, 0, body)));
        });
    }
    http->setResponseCallback([guarded, reading](engine::HttpClient*, engine::HttpResponse* response) {
        const auto* decoded = std::any_cast<std::shared_ptr<Reply>>(&response->decoded());
        Reply reply =
            decoded != nullptr && *decoded
                ? std::move(**decoded)
                : decode(reading, response->isSucceed(), response->responseCode(), response->responseData());
        reply.transferOk = response->isSucceed();
        reply.status = response->responseCode();
        guarded(std::move(reply));
    });
    engine::HttpClient::shared().send(http);
}

void Server::sendResending(const std::shared_ptr<Resend>& resend) {
    // The server carries out an envelope once and only near its time stamp: the same bytes while they
    // are fresh (a lost answer is then answered again), a new envelope of the same request after that
    // (the round's token settles once, whatever envelope carries it).
    const auto now = std::chrono::steady_clock::now();
    if (resend->rebuild && now - resend->madeAt >= envelopeLifetime_) {
        resend->request.body = resend->rebuild();
        resend->madeAt = now;
    }
    send(resend->request, Reading::ApiAnswer, 0, [this, resend](Reply reply) {
        if (!reply.transferOk) {
            // Offline: the same bytes go again after a pause that grows, never in a tight loop.
            ++resend->failures;
            const auto pause = nextPause(resend->failures);
            engine::logWarning("server: " + resend->request.url + " failed, re-sending in " +
                               std::to_string(pause.count()) + " ms");
            engine::MainQueue::shared().postAfter(pause, [this, resend] { sendResending(resend); });
            return;
        }
        resend->done(std::move(reply));
    });
}

void Server::deliver(Reply reply, bool logFailedTransfer, const Callback& callback) const {
    if (succeeded(reply.transferOk, reply.document)) {
        const bool withData = hasData(reply.document);
        if (withData) {
            log("response json: \n" + reply.logText);
        }
        callback(true, withData ? std::move(reply.document["data"]) : json());
        return;
    }
    if (reply.transferOk || logFailedTransfer) {
        log("response json: \n" + (reply.transferOk ? reply.logText : std::string("null")));
    }
    callback(false, std::move(reply.document));
}

void Server::post(const std::string& path, bool encrypt, json body, Callback callback) {
    const std::string url = baseUrl() + path;
    log("API: " + url);
    if (encrypt && body.is_null()) {
        body = json::object();
    }
    // The body as the operation made it, personal fields blanked; never the envelope, whose time
    // stamp gives the key of its cipher.
    log("request json: \n" + netlog::logText(body));
    OutgoingRequest request;
    request.post = true;
    request.url = url;
    request.headers = {kContentType};
    request.body = envelopeText(encrypt, body);

    auto handle = [this, callback = std::move(callback)](Reply reply) {
        deliver(std::move(reply), false, callback);
    };
    if (path == "/game/start" || path == "/game/end") {
        auto resend = std::make_shared<Resend>();
        resend->request = std::move(request);
        resend->done = std::move(handle);
        resend->rebuild = [this, encrypt, body = std::move(body)] { return envelopeText(encrypt, body); };
        sendResending(resend);
    } else {
        send(std::move(request), Reading::ApiAnswer, 0, std::move(handle));
    }
}

void Server::get(const std::string& path, const std::map<std::string, std::string>& parameters,
                 Callback callback) {
    std::string url = baseUrl() + path;
    log("API: " + url);
    char separator = '?';
    for (const auto& [key, value] : parameters) { // std::map: ascending key order
        url += separator;
        url += key + "=" + value;
        separator = '&';
    }
    OutgoingRequest request;
    request.url = url;
    send(std::move(request), Reading::ApiAnswer, 0, [this, callback = std::move(callback)](Reply reply) {
        deliver(std::move(reply), true, callback); // unlike a POST, a GET logs a failed transfer too
    });
}
