/*
 * Runs two HTTP listeners, one for the game API and one for the promotion pages, and takes a
 * request from its raw body to a logged answer. start() builds the key, the database pool and the
 * route table before the listening threads exist, so the request threads find them complete. A
 * POST passes the checks made before its body is read, then the size-limited read, the envelope,
 * the replay guard and at last its handler on a writer or reader connection. A GET tries pictures,
 * web files and fixed pages before the route table. A request refused with its body unread leaves
 * a thread-local mark, which the logger turns into the end of the connection.
 */
#include "DevServer.h"

#include "Body.h"
#include "Chaos.h"
#include "ClientConfig.h"
#include "ConnectionEnd.h"
#include "Crypto.h"
#include "Database.h"
#include "Envelope.h"
#include "Features.h"
#include "Framing.h"
#include "GroupCommit.h"
#include "GuardedHttpServer.h"
#include "HostNames.h"
#include "HttpSettings.h"
#include "Ledger.h"
#include "Pictures.h"
#include "Promotion.h"
#include "ReplayGuard.h"
#include "RequestLog.h"
#include "ServerKey.h"
#include "WebFiles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <httplib.h>
#include <sys/stat.h>
#include <utility>

namespace devserver {

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

// Set by a handler that answered without reading the whole body, for the logger that runs on the
// same thread right after the answer is written.
thread_local bool tEndConnection = false;

// A directory that exists already is no error: create_directories then returns false but leaves ec
// clear, so the outcome is judged by ec and is_directory, not by the return value.
bool makeDirectories(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot create data directory " + dir + ": " + ec.message();
        return false;
    }
    ::chmod(dir.c_str(), 0700); // it holds the private key
    return true;
}

// The port really bound goes to the caller separately from the wanted one, because the base URLs
// are built from it. Zero or less means failure.
bool bindPort(GuardedHttpServer& server, const std::string& host, int wanted, int& bound) {
    bound = server.bindPort(host, wanted);
    return bound > 0;
}

// The media type of a "Content-Type" value, without parameters, in lower case.
std::string mediaType(const std::string& value) {
    // Without a ';' find gives npos and substr keeps the whole value. "Application/JSON;
    // charset=utf-8" becomes "application/json"; a missing header becomes an empty string, which
    // matches no type.
    std::string type = value.substr(0, value.find(';'));
    type.erase(std::remove_if(type.begin(), type.end(), [](unsigned char c) { return std::isspace(c); }),
               type.end());
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return type;
}

// Admits 1 to 32 letters or digits. serveGet puts the uid into HTML as it stands, so this check is
// what keeps markup out of the share page.
bool safeUid(const std::string& s) {
    return !s.empty() && s.size() <= 32 && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c));
    });
}

// Both arguments are inserted as HTML without escaping, and serveGet relies on that for its bold
// tag. Text taken from a request must be screened before it is passed here.
std::string page(const std::string& title, const std::string& text) {
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head><body style=\"font-family:sans-serif;text-align:center;margin-top:4em\"><h1>" +
           title + "</h1><p>" + text + "</p></body></html>";
}

} // namespace

bool isLoopbackPeer(const std::string& addr) {
    std::string v4 = addr.rfind("::ffff:", 0) == 0 ? addr.substr(7) : addr;
    return v4.rfind("127.", 0) == 0 || addr == "::1";
}

// Nothing is opened here; that is left to start(). The log is built from options_ and not from the
// moved-from parameter, so options_ has to be declared before log_ in the class.
DevServer::DevServer(Options options, std::ostream& log)
    : options_(std::move(options)), log_(std::make_unique<RequestLog>(options_.log, log)) {
    clock_.setOffset(options_.clockOffsetSeconds);
}

// The listening threads use the members of this object, so they must be joined before those
// members are destroyed.
DevServer::~DevServer() {
    stop();
}

// Has a value only once start() has bound the port, since the address contains the port number.
std::string DevServer::apiBaseUrl() const {
    return apiBase_;
}

std::string DevServer::promoBaseUrl() const {
    return promoBase_;
}

// Dereferences the key that start() loads, so it must not be called before start() has got that
// far. The same holds for clientConfig() and its defaults.
const std::string& DevServer::publicKeyBody() const {
    return key_->publicKeyBody();
}

const ClientConfig& DevServer::clientConfig() const {
    return *client_;
}

// Returns false with a message at the first step that fails. Until started_ is set, stop() does
// nothing, so the failure paths before that point deal with the listeners themselves.
bool DevServer::start(std::string& error) {
    if (started_) {
        error = "already started";
        return false;
    }
    if (!makeDirectories(options_.dataDir, error)) {
        return false;
    }
    auto defaults = ClientConfig::loadDefaults(options_.clientDefaultsPath, error);
    if (!defaults) {
        return false;
    }
    client_ = std::make_unique<ClientConfig>(std::move(*defaults));
    key_ = ServerKey::loadOrCreate(options_.dataDir, error);
    if (!key_) {
        return false;
    }
    db_ = DatabasePool::open(options_.dataDir + "/devserver.sqlite", error);
    if (!db_) {
        return false;
    }
    writes_ = std::make_unique<GroupCommit>(*db_);
    replays_ = std::make_unique<ReplayGuard>();
    pictures_ = std::make_unique<Pictures>();
    // With no web directory web_ stays null, and serveWeb then leaves the /web paths to the route
    // table.
    if (!options_.webDir.empty()) {
        web_ = std::make_unique<WebFiles>(options_.webDir);
    }

    api_ = std::make_unique<GuardedHttpServer>(options_.connections);
    promo_ = std::make_unique<GuardedHttpServer>(options_.connections);
    std::vector<std::string> names = options_.hostNames;
    // The two wildcard addresses mean "every interface" and are not names a client reaches the
    // server by, so just a specific bind address joins the accepted host names.
    if (options_.bind != "0.0.0.0" && options_.bind != "::") {
        names.push_back(options_.bind);
    }
    hostNames_ = std::make_unique<HostNames>(std::move(names));
    for (auto* s : {api_.get(), promo_.get()}) {
        applyHttpSettings(*s, options_.maxRequestBytes);
        // Errors the library itself answers (too large, unknown method) still get the game's form.
        s->set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
            // The library calls this handler for any status of 400 or more, including those set by
            // the handlers below. A body that is already there is such an answer and must not be
            // replaced.
            if (!res.body.empty()) {
                return;
            }
            int code = res.status == 413 ? kTooLarge : res.status == 404 ? kUnknownPath : kMalformed;
            Answer a = Answer::error(code, res.status == 413 ? "The request is too large" : "Bad request");
            log_->write(req.method, req.path, "", a.code, a.desc);
            res.set_content(a.text(), kJson);
        });
        // Only GET, HEAD and POST are served. The library would read the body of another method
        // whole before any handler, so such a request is refused before its body is read.
        s->set_pre_routing_handler(
            [this, api = s == api_.get()](const httplib::Request& req, httplib::Response& res) {
                tEndConnection = false; // a mark the logger did not see (its answer was never written)
                // Returning Handled ends the routing before the library or a content handler
                // touches the body. refuseUnread has filled in the answer by then.
                if (auto refusal = refusalBeforeBody(req, api)) {
                    refuseUnread(req, res, refusal->first, refusal->second);
                    return httplib::Server::HandlerResponse::Handled;
                }
                return httplib::Server::HandlerResponse::Unhandled;
            });
        // Runs once the answer is written: a request whose body was left unread ends its connection.
        s->set_logger([](const httplib::Request& req, const httplib::Response&) {
            // The exchange reads and clears the mark in one step, so the next request served by
            // this thread does not inherit it.
            if (std::exchange(tEndConnection, false)) {
                endConnection(req);
            }
        });
    }
    // The address the game is pointed at: loopback when listening on every address, in brackets
    // when it is an IPv6 address.
    host_ = options_.bind == "0.0.0.0" ? "127.0.0.1" : options_.bind == "::" ? "::1" : options_.bind;
    if (host_.find(':') != std::string::npos) {
        host_ = "[" + host_ + "]";
    }
    // Both ports are bound before any thread starts, so that a port in use is reported by start()
    // itself and the URLs below can carry the bound numbers.
    if (!bindPort(*api_, options_.bind, options_.apiPort, apiPort_)) {
        error = "cannot listen on " + options_.bind + ":" + std::to_string(options_.apiPort) + " (game API)";
        return false;
    }
    if (!bindPort(*promo_, options_.bind, options_.promoPort, promoPort_)) {
        error =
            "cannot listen on " + options_.bind + ":" + std::to_string(options_.promoPort) + " (promotion)";
        api_->stop();
        return false;
    }
    // With a share of zero chaos_ stays null, and servePost takes that as no misbehaviour at all.
    if (options_.chaosShare > 0) {
        chaos_ = std::make_unique<Chaos>(options_.chaosShare, options_.chaosSeed, options_.chaosDelayMs);
    }
    apiBase_ = "http://" + host_ + ":" + std::to_string(apiPort_);
    promoBase_ = "http://" + host_ + ":" + std::to_string(promoPort_);
    // The route table is filled before the listening threads start and is just looked up
    // afterwards, so the lookups need no lock. A route added while requests are running would
    // break that.
    registerAccounts(routes_);
    registerRounds(routes_);
    registerArmory(routes_);
    registerLuckyWheel(routes_);
    registerCheckIn(routes_);
    registerRewards(routes_);
    registerInvitations(routes_);
    registerGiftShop(routes_);
    registerMessages(routes_);
    registerOfferwall(routes_);
    registerAdminPlayers(routes_);
    registerFeedback(routes_);
    registerConfig(routes_);
    installApiRoutes();
    installPromoRoutes();

    if (!options_.clientConfigPath.empty()) {
        // Starts from a copy of the defaults, so members this server does not set are written
        // unchanged. This has to follow the binding of the ports, as three of the four values
        // contain a base URL.
        ClientConfig written = *client_;
        written.members["apiBaseUrl"] = apiBaseUrl();
        written.members["promoBaseUrl"] = promoBaseUrl();
        written.members["shareBaseUrl"] = apiBaseUrl() + "/share/";
        written.members["publicKey"] = key_->publicKeyBody();
        if (!written.write(options_.clientConfigPath, error)) {
            api_->stop();
            promo_->stop();
            return false;
        }
    }
    // listen_after_bind blocks until its server is stopped, so each listener needs a thread of its
    // own.
    apiThread_ = std::thread([this] { api_->listen_after_bind(); });
    promoThread_ = std::thread([this] { promo_->listen_after_bind(); });
    // Must be set before the wait: the timeout branch calls stop(), which returns at once while
    // this is false and would leave both threads unjoined.
    started_ = true;
    // stop() only reaches a server whose loop is running; wait for both loops so that a stop right
    // after start cannot be missed.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(api_->is_running() && promo_->is_running())) {
        if (std::chrono::steady_clock::now() > deadline) {
            error = "the servers did not start listening";
            stop();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A second call does nothing, so the destructor may follow an explicit stop. Both servers are told
// to stop before either thread is joined, and they wind down side by side.
void DevServer::stop() {
    if (!started_) {
        return;
    }
    started_ = false;
    api_->stop();
    promo_->stop();
    if (apiThread_.joinable()) {
        apiThread_.join();
    }
    if (promoThread_.joinable()) {
        promoThread_.join();
    }
}

void DevServer::installApiRoutes() {
    // The body is read here, not by the library, which reads a chunked body or one without a
    // length whole, however large.
    api_->Post(".*", [this](const httplib::Request& req, httplib::Response& res,
                            const httplib::ContentReader& content) {
        std::string body;
        // False means that the refusal is already in res and nothing more may be written to it.
        if (readBody(req, content, res, body)) {
            servePost(req, body, res);
        }
    });
    // HEAD requests come here too: the library runs the GET handlers for them and leaves the body
    // out of what it sends.
    api_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { serveGet(req, res); });
}

// The size is checked twice: first the declared length, then the bytes that really arrive, since a
// chunked body declares none. On false the refusal is set and the caller must return.
bool DevServer::readBody(const httplib::Request& req, const httplib::ContentReader& content,
                         httplib::Response& res, std::string& body) {
    const auto refuse = [&] {
        refuseUnread(req, res, 413, Answer::error(kTooLarge, "The request is too large"));
        return false;
    };
    const std::size_t limit = options_.maxRequestBytes;
    if (req.has_header("Content-Length")) {
        // A length that does not parse as a decimal number is refused in the same way as one over
        // the limit.
        auto length = body::parseDecimal(req.get_header_value("Content-Length"), 0, INT64_MAX);
        if (!length || static_cast<uint64_t>(*length) > limit) {
            return refuse(); // before a byte of it is read
        }
    }
    bool tooLarge = false;
    try {
        content([&](const char* data, std::size_t n) {
            // Written as a subtraction so that it cannot overflow: body never grows past limit.
            // With a limit of 100 and 90 bytes held, a piece of 10 still fits and one of 11 is
            // refused.
            if (n > limit - body.size()) {
                tooLarge = true;
                return false; // stops reading
            }
            body.append(data, n);
            return true;
        });
    } catch (const std::exception&) {
        body.clear(); // a form the library cannot read (multipart without parts): not an envelope
    }
    return tooLarge ? refuse() : true;
}

// Works from the request line and headers alone. The framing and method checks hold for both
// servers, the host check for the game API, and the last two for admin POSTs; nullopt lets the
// request through.
std::optional<std::pair<int, Answer>> DevServer::refusalBeforeBody(const httplib::Request& req,
                                                                   bool api) const {
    using Refusal = std::pair<int, Answer>;
    // Comes first because, when the lengths disagree, it is unclear where this body ends and the
    // next request on the connection begins.
    if (ambiguousFraming(req)) {
        return Refusal{400,
                       Answer::error(kMalformed, "The request gives the length of its body more than once")};
    }
    if (req.method != "GET" && req.method != "HEAD" && req.method != "POST") {
        // The library would read the body of another method whole before any handler.
        return Refusal{404, Answer::error(kUnknownPath, "Unknown path")};
    }
    if (!api) {
        return std::nullopt;
    }
    // A page in the operator's browser may reach this port under a name of its own (DNS rebinding):
    // the game API answers only to the names it is reached by.
    if (!req.has_header("Host") || !hostNames_->allowsHost(req.get_header_value("Host"))) {
        return Refusal{403, Answer::error(kForbidden, "This server does not answer to that host name")};
    }
    auto route = routes_.find(req.path);
    // An unknown path passes as well; it gets its 404 later from dispatchPost or serveGet.
    if (route == routes_.end() || route->second.kind != RouteKind::Admin || req.method != "POST") {
        return std::nullopt;
    }
    // Admin calls come from the operator's tools: never from another site's page, and only as JSON,
    // which a page cannot send to another origin without asking first.
    if (req.has_header("Origin") && !hostNames_->allowsOrigin(req.get_header_value("Origin"))) {
        return Refusal{403, Answer::error(kForbidden, "Admin calls are not accepted from web pages")};
    }
    if (mediaType(req.get_header_value("Content-Type")) != "application/json") {
        return Refusal{415, Answer::error(kMalformed, "Admin calls take Content-Type: application/json")};
    }
    return std::nullopt;
}

void DevServer::refuseUnread(const httplib::Request& req, httplib::Response& res, int status,
                             const Answer& a) {
    // Logged here because a refused request never reaches the handlers that write the log
    // otherwise. The uid is empty: no envelope has been opened yet.
    log_->write(req.method, req.path, "", a.code, a.desc);
    res.status = status;
    // The rest of the body is never read, so the connection cannot carry another request.
    res.set_header("Connection", "close");
    res.set_content(a.text(), kJson);
    tEndConnection = true;
}

void DevServer::installPromoRoutes() {
    promo_->Post(".*", [this](const httplib::Request& req, httplib::Response& res,
                              const httplib::ContentReader& content) {
        std::string body;
        // The promotion server has no POST routes, yet the body is read within the limit, so that
        // the connection can go on to carry another request.
        if (!readBody(req, content, res, body)) {
            return;
        }
        log_->write("POST", req.path, "", kUnknownPath, "Not found");
        res.status = 404;
        res.set_content(Answer::error(kUnknownPath, "Not found").text(), kJson);
    });
    // The library takes the first pattern that matches, in order of registration, so the exact
    // paths must stay ahead of the catch-all below.
    promo_->Get("/downloadconfig", [this](const httplib::Request& req, httplib::Response& res) {
        log_->write("GET", req.path, "", kOk, "");
        res.set_content(promotionConfig(promoBaseUrl(), options_.promoAppName).dump(), kJson);
    });
    promo_->Get("/download", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(page(options_.promoAppName, "This is where the promoted game would be downloaded."),
                        "text/html; charset=utf-8");
    });
    promo_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        if (!serveStatic(req, res)) {
            log_->write("GET", req.path, "", kUnknownPath, "Not found");
            res.status = 404;
            res.set_content(Answer::error(kUnknownPath, "Not found").text(), kJson);
        }
    });
}

// False means that res is untouched and the caller may try its next source. "/static/a.png" looks
// up the name "a.png".
bool DevServer::serveStatic(const httplib::Request& req, httplib::Response& res) {
    const std::string prefix = "/static/";
    if (req.path.rfind(prefix, 0) != 0) {
        return false;
    }
    // Only the pictures drawn at start are served; the name never reaches the file system.
    const std::string* png = pictures_->find(req.path.substr(prefix.size()));
    if (!png) {
        return false;
    }
    res.set_header("Cache-Control", "max-age=86400");
    res.set_content(*png, "image/png");
    log_->write("GET", req.path, "", kOk, "");
    return true;
}

// True means answered, which includes the redirect and the 404 for a missing web file; false
// passes the path on. The /promo paths repeat the promotion server's pages on the API port, so a
// web page can reach both through one origin.
bool DevServer::serveWeb(const httplib::Request& req, httplib::Response& res) {
    const std::string& path = req.path;
    if (path == "/promo/downloadconfig") {
        log_->write("GET", path, "", kOk, "");
        res.set_content(promotionConfig(apiBaseUrl() + "/promo", options_.promoAppName).dump(), kJson);
        return true;
    }
    if (path == "/promo/download") {
        res.set_content(page(options_.promoAppName, "This is where the promoted game would be downloaded."),
                        "text/html; charset=utf-8");
        return true;
    }
    if (path.rfind("/promo/static/", 0) == 0) {
        httplib::Request inner = req; // the promotion server's own pictures, under /promo/
        // Drops the 6 characters of "/promo": "/promo/static/a.png" becomes "/static/a.png", the
        // form serveStatic expects.
        inner.path = path.substr(6);
        return serveStatic(inner, res);
    }
    // The slash in the prefix matters: "/webx" is not a web path, while "/web" alone is let in for
    // the redirect.
    if (!web_ || (path != "/web" && path.rfind("/web/", 0) != 0)) {
        return false;
    }
    // Relative links in the page resolve against the last slash, so without the redirect they
    // would point outside /web/.
    if (path == "/web") {
        res.status = 301;
        res.set_header("Location", "/web/");
        return true;
    }
    const std::string relative = path.substr(5);
    // Tested before the file lookup, so this generated configuration wins over a file of the same
    // name in the web directory.
    if (relative == "client_config.json") {
        // What the page's program needs to speak to this server; the page points the base URLs at
        // its own origin.
        ClientConfig page = *client_;
        page.members["publicKey"] = key_->publicKeyBody();
        res.set_header("Cache-Control", "no-cache");
        res.set_content(page.members.dump(), kJson);
        return true;
    }
    const bool gzip = req.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
    auto file = web_->find(relative, gzip);
    if (!file) {
        log_->write("GET", path, "", kUnknownPath, "Not found");
        res.status = 404;
        res.set_content("Not found", "text/plain; charset=utf-8");
        return true;
    }
    res.set_header("Cache-Control", file->cacheControl);
    // Sent with the plain form as well, so that a cache keeps the two encodings apart and does not
    // hand gzip to a client that cannot read it.
    res.set_header("Vary", "Accept-Encoding");
    if (file->gzip) {
        res.set_header("Content-Encoding", "gzip");
    }
    res.set_content(std::move(file->body), file->contentType);
    return true;
}

void DevServer::serveGet(const httplib::Request& req, httplib::Response& res) {
    if (serveStatic(req, res) || serveWeb(req, res)) {
        return;
    }
    const std::string& path = req.path;
    if (path.rfind("/share/", 0) == 0 || path == "/update") {
        log_->write("GET", path, "", kOk, "");
    }
    if (path.rfind("/share/", 0) == 0) {
        std::string uid = path.substr(7);
        // A uid that fails the check is not echoed; the page falls back to a general text.
        std::string text = safeUid(uid)
                               ? "Enter the invitation code <b>" + uid + "</b> in Slice Spin to get diamonds."
                               : "Get Slice Spin and cut the fruit!";
        res.set_content(page("Slice Spin", text), "text/html; charset=utf-8");
        return;
    }
    if (path == "/update") {
        res.set_content(page("Slice Spin", "A new version would be downloaded here."),
                        "text/html; charset=utf-8");
        return;
    }
    // The exact path is tried first, then the path up to its last slash, for routes whose key ends
    // in '/'. "/pic/7" tries "/pic/7" and then "/pic/", but "/pic/a/7" tries "/pic/a/" and never
    // "/pic/". "/foo" falls back to "/", which the size test rejects.
    const Route* route = nullptr;
    auto it = routes_.find(path);
    if (it != routes_.end()) {
        route = &it->second;
    } else if (auto prefix = routes_.find(path.substr(0, path.rfind('/') + 1));
               prefix != routes_.end() && prefix->first.size() > 1 && prefix->first.back() == '/') {
        route = &prefix->second;
    }
    Answer a;
    if (!route || route->kind != RouteKind::PublicGet) {
        res.status = 404;
        a = Answer::error(kUnknownPath, "Unknown path");
    } else {
        Call call;
        call.path = path;
        call.body = nlohmann::json::object();
        for (const auto& [k, v] : req.params) {
            // Query values arrive as JSON strings, numbers included. When a parameter is repeated,
            // the last one stays.
            call.body[k] = v;
        }
        call.loopback = isLoopbackPeer(req.remote_addr);
        try {
            a = runHandler(*route, call);
        } catch (const std::exception&) {
            a = Answer::error(kInternal, "The server failed");
        }
    }
    log_->write("GET", path, "", a.code, a.desc);
    res.set_content(a.text(), kJson);
}

// The chaos number is drawn only for paths outside /admin/, so admin calls do not shift which game
// answers go wrong for a given seed.
void DevServer::servePost(const httplib::Request& req, const std::string& body, httplib::Response& res) {
    // --chaos: a share of the game API's answers goes wrong (admin calls never do).
    const Chaos::Kind chaos =
        chaos_ && req.path.rfind("/admin/", 0) != 0 ? chaos_->draw() : Chaos::Kind::None;
    std::string uid;
    Answer a;
    // An error kind gives its answer here and skips dispatchPost, so the replay guard never sees
    // the request and a resend is handled as new. A delay sleeps inside this call and then yields
    // nullopt.
    if (auto instead = chaos_ ? chaos_->before(chaos) : std::nullopt) {
        a = *instead;
    } else {
        try {
            a = dispatchPost(req.path, body, isLoopbackPeer(req.remote_addr), uid);
        } catch (const std::exception&) {
            a = Answer::error(kInternal, "The server failed");
        }
    }
    // Unknown paths are the one case that changes the HTTP status here; other errors travel with
    // the normal status and their code in the body.
    if (a.code == kUnknownPath) {
        res.status = 404;
    }
    log_->write("POST",
                chaos == Chaos::Kind::None ? req.path : req.path + " [chaos: " + Chaos::name(chaos) + "]",
                uid, a.code, a.desc);
    res.set_content(a.text(), kJson);
    // Has to come last, since it spoils the content set just above. The log line already holds the
    // real outcome, whatever the client receives.
    Chaos::after(chaos, a.text(), res);
}

// uid is an output for the caller's log line and stays empty when the request fails before a
// player is known.
Answer DevServer::dispatchPost(const std::string& path, const std::string& text, bool loopback,
                               std::string& uid) {
    auto it = routes_.find(path);
    if (it == routes_.end() || it->second.kind == RouteKind::PublicGet) {
        return Answer::error(kUnknownPath, "Unknown path");
    }
    const Route& route = it->second;
    Call call;
    call.path = path;
    call.loopback = loopback;
    // Admin calls carry plain JSON and bypass both the envelope and the replay guard, so an admin
    // call sent twice is carried out twice.
    if (route.kind == RouteKind::Admin) {
        if (!loopback) {
            return Answer::error(kForbidden, "Admin calls are accepted from this machine only");
        }
        auto parsed = body::parse(text);
        if (parsed.tooDeep) {
            return Answer::error(kMalformed, "The request is nested too deeply");
        }
        if (!parsed.json || !parsed.json->is_object()) {
            return Answer::error(kMalformed, "The admin call needs a JSON object");
        }
        call.body = std::move(*parsed.json);
        return runHandler(route, call);
    }

    OpenedEnvelope opened = openEnvelope(text, *key_, client_->aesFiller());
    if (!opened.envelope) {
        return opened.error;
    }
    Envelope& e = *opened.envelope;
    call.udid = e.udid;
    call.body = std::move(e.body);
    if (route.kind == RouteKind::Login) {
        if (e.encrypted) {
            return Answer::error(kMalformed, "Sign-in uses the plain envelope");
        }
        // A sign-in learns its uid only from the handler's answer. The lambda writes it to the
        // same variable that once() hands to the replay guard afterwards, so a repeat can report
        // it too.
        return once(path, e, call.body, uid, [&] {
            Answer a = runHandler(route, call);
            if (a.isOk() && a.data.is_object() && a.data.contains("uid")) {
                uid = a.data["uid"].get<std::string>();
            }
            return a;
        });
    }
    if (!e.encrypted) {
        return Answer::error(kMalformed, "This request must be encrypted");
    }
    uid = e.uid;
    if (e.uid.empty()) {
        return Answer::error(kUnknownUid, "Please sign in first");
    }
    // Done before once(), so the digest and the handler both see an empty object where the request
    // had no body.
    if (call.body.is_null()) {
        call.body = nlohmann::json::object();
    }
    call.uid = e.uid;
    return once(path, e, call.body, uid, [&] { return runHandler(route, call); });
}

// Carries a request out at most once per admission: the digest names the request, admit() decides,
// and finish() stores the outcome for repeats. The digest is taken before the handler runs, so
// changes a handler makes to the body do not affect it.
Answer DevServer::once(const std::string& path, const Envelope& e, const nlohmann::json& body,
                       std::string& uid, const std::function<Answer()>& carryOut) {
    std::string name = path;
    for (const std::string* part : {&e.ts, &e.uid, &e.udid, &e.wrappedKey}) {
        // The zero byte keeps neighbouring fields apart: "12" followed by "3" would otherwise give
        // the same name as "1" followed by "23".
        name += '\0';
        name += *part;
    }
    name += '\0';
    // The JSON library keeps object members sorted by key, so two bodies that differ only in
    // member order or spacing give the same digest.
    name += body.dump();
    const std::string digest = crypto::sha256Hex(name);
    const auto ts = body::parseDecimal(e.ts, 0, INT64_MAX);
    // A time that does not parse goes in as -1, a value that no parsed time can have, as the
    // accepted range starts at 0.
    auto admission = replays_->admit(digest, ts.value_or(-1));
    switch (admission.verdict) {
    case ReplayGuard::Verdict::OutsideWindow:
        return Answer::error(kOutsideWindow,
                             "The request's time is more than 5 minutes from the server's clock; check the "
                             "device's date and time");
    case ReplayGuard::Verdict::Repeat:
        // The handler did not run this time, so the stored uid is what lets the log name the
        // player of a repeated sign-in.
        if (!admission.uid.empty()) {
            uid = admission.uid;
        }
        return admission.answer;
    case ReplayGuard::Verdict::Fresh:
        break;
    }
    Answer a;
    // Catching here, although servePost catches too, makes sure that finish() is reached;
    // otherwise an admitted request would be left without an outcome.
    try {
        a = carryOut();
    } catch (const std::exception&) {
        a = Answer::error(kInternal, "The server failed");
    }
    replays_->finish(digest, a, uid);
    return a;
}

Answer DevServer::runHandler(const Route& route, Call& call) {
    // One body of work for both kinds of connection. The account check uses the same connection as
    // the handler, and it applies to player routes alone, as the other kinds carry no signed-in
    // player. It captures route and call by reference, so it must finish before this method
    // returns.
    auto run = [&](Database& db) {
        if (route.kind == RouteKind::Player) {
            // The player's latest sign-in must be from this device.
            auto account = ledger::find(db, call.uid);
            if (!account) {
                return Answer::error(kUnknownUid, "Unknown player, please sign in again");
            }
            if (account->udid != call.udid) {
                return Answer::error(kDeviceMismatch, "This account signed in on another device");
            }
        }
        Context ctx{db, options_, clock_, *key_, *client_, apiBase_, promoBase_};
        return route.handler(ctx, call);
    };
    // Routes that write go through GroupCommit to the shared writer connection. A handler that
    // writes must therefore not be registered as read-only, or it would bypass that queue.
    if (route.access == Access::Writes) {
        return writes_->run(run);
    }
    // The lease lasts to the end of the method, so the connection is given back only after the
    // handler has built its answer.
    auto reader = db_->reader();
    if (!reader) {
        return Answer::error(kInternal, "The server failed");
    }
    return run(*reader);
}

} // namespace devserver
