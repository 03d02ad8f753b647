// The host names the server answers to: the loopback ones (localhost, 127.0.0.0/8, ::1) and the
// names it was started with. A web page the operator opens cannot reach the server through a
// name of its own that resolves to this machine (DNS rebinding), nor make admin calls from its
// origin, because its requests name that host.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class HostNames {
  public:
    explicit HostNames(std::vector<std::string> extra = {});

    // A "Host" header value: a name or address with an optional port ("127.0.0.1:7000", "[::1]").
    bool allowsHost(std::string_view host) const;
    // An "Origin" header value ("http://localhost:7000"); "null" and unreadable ones are foreign.
    bool allowsOrigin(std::string_view origin) const;

  private:
    bool allowsName(std::string name) const;

    std::vector<std::string> extra_; // lower case, without a trailing dot
};

} // namespace devserver
