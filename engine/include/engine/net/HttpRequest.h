// One HTTP request for the asynchronous client: method, URL, header lines, body bytes and the
// completion to run on the main thread. The client copies what it needs when the request is sent,
// so the same object can be sent again unchanged (the game re-sends round settlements that way).
#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
  public:
    enum class Type { Get, Post };
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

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
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& tag() const { return tag_; }

    bool init() { return true; }

  private:
    Type type_ = Type::Get;
    std::string url_;
    std::vector<std::string> headers_;
    std::string data_;
    Callback callback_;
    std::string tag_;
};

} // namespace engine
