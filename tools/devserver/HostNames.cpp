#include "HostNames.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <netinet/in.h>

namespace devserver {

namespace {

std::string normalised(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!name.empty() && name.back() == '.') {
        name.pop_back();
    }
    return name;
}

bool allDigits(std::string_view s) {
    return !s.empty() && s.size() <= 5 &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The name of "name", "name:port", "[v6]" or "[v6]:port"; empty when it is none of those.
std::string nameOf(std::string_view hostPort) {
    if (!hostPort.empty() && hostPort.front() == '[') {
        const auto close = hostPort.find(']');
        if (close == std::string_view::npos) {
            return {};
        }
        const auto rest = hostPort.substr(close + 1);
        if (!rest.empty() && !(rest.front() == ':' && allDigits(rest.substr(1)))) {
            return {};
        }
        return std::string(hostPort.substr(1, close - 1));
    }
    const auto colon = hostPort.find(':');
    if (colon != std::string_view::npos) {
        if (!allDigits(hostPort.substr(colon + 1))) {
            return {}; // also an IPv6 address without brackets
        }
        hostPort = hostPort.substr(0, colon);
    }
    return std::string(hostPort);
}

bool loopbackName(const std::string& name) {
    if (name == "localhost") {
        return true;
    }
    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, name.c_str(), &v6) == 1) {
        if (IN6_IS_ADDR_LOOPBACK(&v6)) {
            return true;
        }
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

} // namespace

HostNames::HostNames(std::vector<std::string> extra) {
    for (auto& name : extra) {
        // An address given in brackets or with a port still names the same host.
        std::string bare = nameOf(name).empty() ? name : nameOf(name);
        if (!bare.empty()) {
            extra_.push_back(normalised(std::move(bare)));
        }
    }
}

bool HostNames::allowsName(std::string name) const {
    name = normalised(std::move(name));
    if (name.empty()) {
        return false;
    }
    return loopbackName(name) || std::find(extra_.begin(), extra_.end(), name) != extra_.end();
}

bool HostNames::allowsHost(std::string_view host) const {
    return allowsName(nameOf(host));
}

bool HostNames::allowsOrigin(std::string_view origin) const {
    const auto scheme = origin.find("://");
    if (scheme == std::string_view::npos) {
        return false; // "null" (a sandboxed page or a file) among others
    }
    const std::string_view protocol = origin.substr(0, scheme);
    if (protocol != "http" && protocol != "https") {
        return false;
    }
    const std::string_view rest = origin.substr(scheme + 3);
    if (rest.find('/') != std::string_view::npos || rest.find('@') != std::string_view::npos) {
        return false; // an origin is scheme, host and port only
    }
    return allowsHost(rest);
}

} // namespace devserver
