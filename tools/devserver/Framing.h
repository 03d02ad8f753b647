// Whether a request's headers say in more than one way where its body ends: "Content-Length" more
// than once with different values (or one that is not a number), or "Transfer-Encoding" beside a
// "Content-Length". Two readers of such a request (a proxy and this server) can disagree about where
// the next request starts, so it is refused before its body is read.
#pragma once

namespace httplib {
struct Request;
}

namespace devserver {

bool ambiguousFraming(const httplib::Request& req);

} // namespace devserver
