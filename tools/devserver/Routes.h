// What every feature of the game API shares: the request as the handlers see it, the context
// (the request's database connection, options, clock, key, addresses) and the table of routes the
// features register.
#pragma once

#include "Answer.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace devserver {

class Database;
class Clock;
class ServerKey;
struct Options;
struct ClientConfig;

struct Call {
    std::string path;
    std::string uid; // the signed-in player (checked against udid before the handler runs)
    std::string udid;
    nlohmann::json body; // the decrypted "data" of a POST, the query parameters of a GET
    bool loopback = false;
};

// Made for each request: db is the connection that request holds; the rest is the server's.
struct Context {
    Database& db;
    const Options& options;
    Clock& clock;
    const ServerKey& key;
    const ClientConfig& client;
    const std::string& apiBaseUrl; // as the game reaches this server, e.g. http://127.0.0.1:7000
    const std::string& promoBaseUrl;
};

using Handler = std::function<Answer(Context&, Call&)>;

enum class RouteKind {
    Login,     // plain envelope; no uid needed
    Player,    // encrypted envelope of a signed-in player
    PublicGet, // GET with query parameters, no envelope
    Admin,     // plain JSON from loopback only
};

// Whether a handler may write. Read-only handlers run in parallel on connections of their own;
// writing ones take turns on the writer connection (see DatabasePool).
enum class Access { Writes, ReadOnly };

struct Route {
    RouteKind kind;
    Handler handler;
    Access access = Access::Writes;
};

// Exact paths; a path ending in '/' also matches everything below it (GET "/integral/<uid>").
using Routes = std::map<std::string, Route>;

} // namespace devserver
