// The development server: the game API and the promotion-config server over HTTP on loopback,
// one SQLite database, the RSA key pair and the pictures, in one object that main() runs and the
// tests start in-process on free ports.
#pragma once

#include "Clock.h"
#include "DatabasePool.h"
#include "Options.h"
#include "Routes.h"

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

namespace httplib {
class Server;
class ContentReader;
struct Request;
struct Response;
} // namespace httplib

namespace devserver {

class GroupCommit;
class GuardedHttpServer;
class HostNames;
class ReplayGuard;
struct Envelope;
class ServerKey;
class Pictures;
class RequestLog;
struct ClientConfig;

// True for a peer address on this machine's loopback (admin calls come only from there).
bool isLoopbackPeer(const std::string& address);

class DevServer {
  public:
    explicit DevServer(Options options, std::ostream& log = std::cout);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Prepares the data directory, key pair and database, binds both ports and starts serving on
    // background threads. False with a message when anything fails.
    bool start(std::string& error);
    void stop(); // idempotent; joins the threads

    int apiPort() const { return apiPort_; }
    int promoPort() const { return promoPort_; }
    std::string apiBaseUrl() const;
    std::string promoBaseUrl() const;
    const std::string& publicKeyBody() const;
    const ClientConfig& clientConfig() const;
    Clock& clock() { return clock_; }

    // Runs f(Database&) on a connection of its own, beside the requests being answered (tests and
    // the load benchmark read and set the state with it).
    template <class F> auto withDatabase(F&& f) {
        auto db = db_->reader();
        if (!db) {
            throw std::runtime_error("cannot open the database");
        }
        return f(*db);
    }

  private:
    void installApiRoutes();
    void installPromoRoutes();
    // Reads the body up to --max-request-bytes; when it is larger, answers 413 without reading the
    // rest and returns false.
    bool readBody(const httplib::Request& req, const httplib::ContentReader& content, httplib::Response& res,
                  std::string& body);
    // A request refused on its headers alone (how its length is given, the method, the host name,
    // an admin call's origin and type): the HTTP status and the answer.
    std::optional<std::pair<int, Answer>> refusalBeforeBody(const httplib::Request& req, bool api) const;
    // Answers without reading the rest of the body, and ends the connection after the answer.
    void refuseUnread(const httplib::Request& req, httplib::Response& res, int status, const Answer& a);
    void servePost(const httplib::Request& req, const std::string& body, httplib::Response& res);
    void serveGet(const httplib::Request& req, httplib::Response& res);
    bool serveStatic(const httplib::Request& req, httplib::Response& res);
    // The web build (--web) under /web/, its page's client configuration, and the promotion
    // configuration under /promo/ of the game API, so that a page needs no second origin.
    bool serveWeb(const httplib::Request& req, httplib::Response& res);
    Answer dispatchPost(const std::string& path, const std::string& text, bool loopback, std::string& uid);
    // Carries out an envelope's request once: refused outside the time window, the first answer again
    // for the same envelope within it.
    Answer once(const std::string& path, const Envelope& e, const nlohmann::json& body, std::string& uid,
                const std::function<Answer()>& carryOut);
    // Runs a route's handler on a connection leased for this request.
    Answer runHandler(const Route& route, Call& call);

    Options options_;
    Clock clock_;
    std::unique_ptr<RequestLog> log_;
    std::unique_ptr<ClientConfig> client_;
    std::unique_ptr<ServerKey> key_;
    std::unique_ptr<DatabasePool> db_;
    std::unique_ptr<GroupCommit> writes_; // the writing requests, in groups sharing one commit
    std::unique_ptr<Pictures> pictures_;
    std::unique_ptr<ReplayGuard> replays_;
    std::unique_ptr<class WebFiles> web_; // with --web only
    std::unique_ptr<class Chaos> chaos_;  // with --chaos only
    Routes routes_;
    std::unique_ptr<HostNames> hostNames_;
    std::unique_ptr<GuardedHttpServer> api_;
    std::unique_ptr<GuardedHttpServer> promo_;
    std::thread apiThread_;
    std::thread promoThread_;
    std::string host_;
    std::string apiBase_; // fixed once the ports are bound; the handlers read them at any time
    std::string promoBase_;
    int apiPort_ = 0;
    int promoPort_ = 0;
    bool started_ = false;
};

} // namespace devserver
