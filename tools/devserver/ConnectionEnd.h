// Ends the connection of a request whose body was refused unread. The HTTP library (cpp-httplib
// 0.11) keeps every connection open after an answer, and would read the rest of a refused body as
// further requests, holding each "line" of it in memory however long it is. Called once the
// answer is written (from the server's logger), this closes the sending side, discards what the
// peer still sends for a moment so that the answer is not lost to a reset, and leaves the library
// a descriptor on which its next read fails, so that it closes the connection.
#pragma once

namespace httplib {
struct Request;
}

namespace devserver {

// False when no socket of this process carries the request's addresses (nothing is changed).
bool endConnection(const httplib::Request& req);

} // namespace devserver
