// One HTTP request for the asynchronous client: method, URL, header lines, body bytes and the
// completion to run on the main thread. The client copies what it needs when the request is sent,
// so the same object can be sent again unchanged (the game re-sends round settlements that way).
#pragma once

#include "engine/base/Ref.h"

#include <any>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
  public:
    enum class Type { Get, Post };
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;
    // Runs on the worker thread over the body of a completed transfer (any HTTP status), so that heavy
    // reading such as a JSON parse stays off the main thread; the result is HttpResponse::decoded().
    // It sees only the bytes: no engine object, no reference counts. An exception leaves it empty.
    using Decoder = std::function<std::any(const std::string& body)>;

    static HttpRequest* create(); // autoreleased

    void setRequestType(Type t) { type_ = t; }
    Type requestType() const { return type_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& url() const { return url_; }
    void setHeaders(std::vector<std::string> lines) { headers_ = std::move(lines); } // "Name: value"
    const std::vector<std::string>& headers() const { return headers_; }
    void setRequestData(std::string bytes) { data_ = std::move(bytes); }
    const std::string& requestData() const { return data_; }
    void setResponseCallback(Callback cb) { callback_ = std::move(cb); }
    const Callback& responseCallback() const { return callback_; }
    void setResponseDecoder(Decoder decoder) { decoder_ = std::move(decoder); }
    const Decoder& responseDecoder() const { return decoder_; }
    // Largest answer body accepted; a longer one fails the transfer. 0: the client's setting.
    void setMaxAnswerBytes(std::size_t bytes) { maxAnswerBytes_ = bytes; }
    std::size_t maxAnswerBytes() const { return maxAnswerBytes_; }
    // An idempotent request may travel on a kept-alive connection, where the transfer library repeats
    // it once if that connection turns out dead. A request that is not (by default every POST) always
    // goes on a fresh connection, so it reaches the server at most once per send.
    void setIdempotent(bool idempotent) { idempotent_ = idempotent; }
    bool isIdempotent() const { return idempotent_.value_or(type_ == Type::Get); }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& tag() const { return tag_; }

    bool init() { return true; }

  private:
    Type type_ = Type::Get;
    std::string url_;
    std::vector<std::string> headers_;
    std::string data_;
    Callback callback_;
    Decoder decoder_;
    std::size_t maxAnswerBytes_ = 0;
    std::optional<bool> idempotent_;
    std::string tag_;
};

} // namespace engine
