// The web host's HTTP client: the same interface and rules as the desktop's libcurl client, with the
// browser's fetch() carrying the transfers. The page runs one thread, so there is no worker: fetch
// runs in the browser, its outcome comes back through slicespin_http_done (called by the page's
// JavaScript, outside the frame), and the completion runs in the next drain of the main queue, on a
// later frame than the send.
//
// emscripten's own fetch library is not used: in the Emscripten release Debian ships, closing a fetch
// frees its memory without aborting the browser's request, whose later events then write to freed
// memory; an AbortController per transfer gives the answer cap and the timeouts safely.
#include "engine/net/HttpClient.h"

#include "../HttpDone.h"
#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

// clang-format off
// Starts one transfer. The body is copied out of the heap before this returns. Redirects: a GET follows
// them as the browser does (same rules as a page's own requests); any other method refuses them, so a
// body is never sent to where the server redirects it. The timer aborts a transfer that makes no
// progress for readMs, or that lasts longer than totalMs; a body longer than maxBytes aborts it too.
EM_JS(void, slice_http_start, (int id, const char* method, const char* url, const char* headersJson,
                               const char* body, int bodyLength, int readMs, int totalMs, double maxBytes), {
    var transfers = Module.slicespinTransfers || (Module.slicespinTransfers = new Map());
    var controller = new AbortController();
    var state = { controller: controller, reason: "", timer: 0, total: 0 };
    transfers.set(id, state);
    var abortFor = function(reason) { if (!state.reason) { state.reason = reason; } controller.abort(); };
    var arm = function() {
        if (readMs > 0) {
            clearTimeout(state.timer);
            state.timer = setTimeout(function() { abortFor("no progress for " + readMs + " ms"); }, readMs);
        }
    };
    if (totalMs > 0) {
        state.total = setTimeout(function() { abortFor("timed out after " + totalMs + " ms"); }, totalMs);
    }
    arm();
    var verb = UTF8ToString(method);
    var init = {
        method: verb,
        headers: JSON.parse(UTF8ToString(headersJson)),
        signal: controller.signal,
        cache: "no-store",
        credentials: "same-origin",
        redirect: verb === "GET" ? "follow" : "error"
    };
    if (bodyLength > 0) {
        init.body = HEAPU8.slice(body, body + bodyLength);
    }
    var finish = function(ok, status, bytes, headers, error) {
        clearTimeout(state.timer);
        clearTimeout(state.total);
        if (!transfers.delete(id)) {
            return; // dropped by a shutdown
        }
        var size = bytes ? bytes.length : 0;
        var data = _malloc(size + 1);
        if (size) {
            HEAPU8.set(bytes, data);
        }
        var headersText = headers.join("\n");
        var headersSize = lengthBytesUTF8(headersText) + 1;
        var headersPtr = _malloc(headersSize);
        stringToUTF8(headersText, headersPtr, headersSize);
        var errorSize = lengthBytesUTF8(error) + 1;
        var errorPtr = _malloc(errorSize);
        stringToUTF8(error, errorPtr, errorSize);
        Module._slicespin_http_done(id, ok ? 1 : 0, status, data, size, headersPtr, errorPtr);
        _free(data);
        _free(headersPtr);
        _free(errorPtr);
    };
    fetch(UTF8ToString(url), init).then(function(response) {
        var lines = ["HTTP/1.1 " + response.status + " " + response.statusText];
        response.headers.forEach(function(value, name) { lines.push(name + ": " + value); });
        var declared = Number(response.headers.get("content-length"));
        if (declared > maxBytes) {
            abortFor("the answer is larger than the limit of " + maxBytes + " bytes");
            finish(false, response.status, null, lines, state.reason);
            return;
        }
        var chunks = [];
        var received = 0;
        var reader = response.body ? response.body.getReader() : null;
        var pump = function() {
            if (!reader) {
                finish(true, response.status, new Uint8Array(0), lines, "");
                return;
            }
            reader.read().then(function(part) {
                if (part.done) {
                    var all = new Uint8Array(received);
                    var at = 0;
                    chunks.forEach(function(chunk) { all.set(chunk, at); at += chunk.length; });
                    finish(true, response.status, all, lines, "");
                    return;
                }
                received += part.value.length;
                if (received > maxBytes) {
                    abortFor("the answer is larger than the limit of " + maxBytes + " bytes");
                    finish(false, response.status, null, lines, state.reason);
                    return;
                }
                chunks.push(part.value);
                arm();
                pump();
            }, function(error) {
                finish(false, -1, null, [], state.reason || String(error));
            });
        };
        pump();
    }, function(error) {
        finish(false, -1, null, [], state.reason || String(error));
    });
});

// Aborts every transfer in flight; their outcomes are dropped.
EM_JS(void, slice_http_abort_all, (), {
    var transfers = Module.slicespinTransfers;
    if (!transfers) {
        return;
    }
    transfers.forEach(function(state) {
        clearTimeout(state.timer);
        clearTimeout(state.total);
        state.controller.abort();
    });
    transfers.clear();
});
// clang-format on

namespace engine {

// What a transfer in flight keeps of its request (the browser holds the rest).
struct HttpClient::Transfer {
    HttpRequest* request = nullptr;
    HttpRequest::Decoder decoder;
};

namespace {

HttpClient* gClient = nullptr; // the client whose transfers are in flight

} // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    stop(false);
}

void HttpClient::send(HttpRequest* request) {
    if (request == nullptr) {
        return;
    }
    if (shutDown_) {
        logWarning("http: client is shut down; not sending " + request->url());
        return;
    }
    request->retain();
    ++held_[request];
    const std::string& url = request->url();
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web) {
        auto done = std::make_unique<Done>();
        done->request = request;
        done->error = "only http and https are fetched";
        deliver(std::move(done));
        return;
    }
    static int nextId = 0;
    const int id = ++nextId;
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->decoder = request->responseDecoder();
    inFlight_[id] = std::move(t);
    gClient = this;

    nlohmann::json headers = nlohmann::json::object();
    for (const std::string& line : request->headers()) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        std::size_t start = colon + 1;
        while (start < line.size() && line[start] == ' ') {
            ++start;
        }
        headers[line.substr(0, colon)] = line.substr(start);
    }
    const std::size_t limit =
        request->maxAnswerBytes() != 0 ? request->maxAnswerBytes() : maxAnswerBytes_.load();
    const int connect = connectTimeout_.load();
    const int read = readTimeout_.load();
    const std::string method = request->requestType() == HttpRequest::Type::Post ? "POST" : "GET";
    const std::string& body = request->requestData();
    slice_http_start(id, method.c_str(), url.c_str(),
                     headers.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str(),
                     body.data(), static_cast<int>(body.size()), read * 1000,
                     read > 0 ? (connect + read) * 1000 : 0, static_cast<double>(limit));
}

void HttpClient::shutdown() {
    stop(true);
}

void HttpClient::stop(bool releaseRequests) {
    shutDown_ = true;
    life_->alive = false;
    slice_http_abort_all();
    inFlight_.clear();
    auto held = std::move(held_);
    held_.clear();
    if (releaseRequests) {
        for (auto& [request, count] : held) {
            for (int i = 0; i < count; ++i) {
                request->release();
            }
        }
    }
}

void HttpClient::arrived(int id, bool succeed, int status, const char* data, int size, const char* headers,
                         const char* error) {
    auto it = inFlight_.find(id);
    if (it == inFlight_.end()) {
        return;
    }
    std::unique_ptr<Transfer> t = std::move(it->second);
    inFlight_.erase(it);
    auto done = std::make_unique<Done>();
    done->request = t->request;
    done->succeed = succeed;
    done->code = status > 0 ? status : -1;
    std::string lines(headers != nullptr ? headers : "");
    for (std::size_t start = 0; start < lines.size();) {
        std::size_t end = lines.find('\n', start);
        if (end == std::string::npos) {
            end = lines.size();
        }
        if (end > start) {
            done->headers.push_back(lines.substr(start, end - start));
        }
        start = end + 1;
    }
    if (!succeed) {
        done->error = error != nullptr && *error != '\0' ? error : "the transfer failed";
    } else {
        done->data.assign(data, static_cast<std::size_t>(size));
        if (t->decoder) {
            try {
                done->decoded = t->decoder(done->data);
            } catch (const std::exception& e) {
                logWarning(std::string("http: the answer's decoder failed: ") + e.what());
            }
        }
    }
    deliver(std::move(done));
}

} // namespace engine

// Exported by the web host's link: the page's JavaScript reports a transfer's outcome here.
extern "C" void slicespin_http_done(int id, int succeed, int status, const char* data, int size,
                                    const char* headers, const char* error) {
    if (engine::gClient != nullptr) {
        engine::gClient->arrived(id, succeed != 0, status, data, size, headers, error);
    }
}
