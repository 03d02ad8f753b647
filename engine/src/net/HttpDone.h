// What a finished transfer hands to the main thread, whichever backend carried it (libcurl on the
// desktop, the browser's fetch on the web): HttpClient::complete turns it into the request's response.
#pragma once

#include "engine/net/HttpClient.h"

#include <any>
#include <string>
#include <vector>

namespace engine {

struct HttpClient::Done {
    HttpRequest* request = nullptr;
    bool succeed = false;
    long code = -1;
    std::string data;
    std::string error;
    std::vector<std::string> headers;
    std::any decoded;
};

} // namespace engine
