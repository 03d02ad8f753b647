/*
 * Creates requests and looks up header values in a response's stored lines.
 */
#include "engine/net/HttpRequest.h"

#include "engine/net/HttpResponse.h"

#include <cctype>

namespace engine {

HttpRequest* HttpRequest::create() {
    return createObject<HttpRequest>();
}

// Names match without regard to case and the first matching line wins. A missing header and one
// with an empty value both return an empty string.
std::string HttpResponse::responseHeader(const std::string& name) const {
    for (const auto& line : headers_) {
        auto colon = line.find(':');
        // Comparing lengths first also skips lines without a colon, such as the status line, since
        // find then returns npos.
        if (colon != name.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < colon && same; ++i) {
            same = std::tolower(static_cast<unsigned char>(line[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        }
        if (!same) {
            continue;
        }
        std::size_t start = colon + 1;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) {
            ++start;
        }
        std::size_t end = line.size();
        while (end > start && (line[end - 1] == ' ' || line[end - 1] == '\t')) {
            --end;
        }
        return line.substr(start, end - start);
    }
    return {};
}

} // namespace engine
