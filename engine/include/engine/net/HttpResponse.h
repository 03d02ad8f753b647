// The outcome of one HTTP transfer, handed to the request's completion on the main thread.
#pragma once

#include "engine/base/Ref.h"
#include "engine/net/HttpRequest.h"

#include <any>
#include <string>
#include <vector>

namespace engine {

class HttpResponse : public Ref {
  public:
    HttpRequest* request() const { return request_.get(); } // alive during the callback
    bool isSucceed() const { return succeed_; }             // transfer completed (any HTTP status)
    long responseCode() const { return code_; }             // HTTP status, or -1 when no answer
    const std::string& responseData() const { return data_; }
    const std::string& errorBuffer() const { return error_; }
    // Header lines of the final answer without line ends ("Name: value"; the status line first).
    const std::vector<std::string>& responseHeaders() const { return headers_; }
    // What the request's decoder made of the body on the worker thread; empty without a decoder, after
    // a failed transfer, or when the decoder threw.
    const std::any& decoded() const { return decoded_; }
    // The value of the first header of that name (case-insensitive), "" when absent.
    std::string responseHeader(const std::string& name) const;

  private:
    friend class HttpClient;
    HttpResponse() = default;

    RefPtr<HttpRequest> request_;
    bool succeed_ = false;
    long code_ = -1;
    std::string data_;
    std::string error_;
    std::vector<std::string> headers_;
    std::any decoded_;
};

} // namespace engine
