// Requests an attacker would send: JSON nested far deeper than any request of the game, bodies
// over the size limit that carry no length (chunked, or read until the connection closes), and
// paths whose decoded form would forge lines of the request log.
#include "Body.h"
#include "Crypto.h"
#include "Envelope.h"
#include "RequestLog.h"
#include "ServerFixture.h"
#include "engine/base/Base64.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace devserver {
namespace {

// One connection that sends bytes as they are and reads what comes back.
class RawConnection {
  public:
    // from: the loopback address the connection comes from (127.0.0.2 is another client).
    explicit RawConnection(int port, const char* from = nullptr) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        // The source address has to be bound before connect, which would otherwise choose one
        // itself. The port stays 0, so the system picks a free one.
        if (from) {
            sockaddr_in source{};
            source.sin_family = AF_INET;
            ::inet_pton(AF_INET, from, &source.sin_addr);
            ::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source);
        }
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        // Without this limit a server that stops reading but keeps the connection open would block
        // send() forever. With it the blocked call fails after two seconds and send() returns
        // false.
        timeval t{2, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t);
    }
    // The object owns the descriptor and a copy would close it a second time, so keep instances in
    // place or behind a unique_ptr, as the slow-client test does.
    ~RawConnection() { ::close(fd_); }
    bool connected() const { return connected_; }
    // False once the server takes no more (it closed, or stopped reading for two seconds).
    bool send(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write
            // to a closed connection into an error return; otherwise SIGPIPE would end the whole
            // test program.
            ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Polls without waiting and consumes nothing, so readAll() still gets the full answer. A
    // connection the server has closed counts as answered too, because end of stream also makes
    // the socket readable.
    bool answered() {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }
    // Closes the sending half only: the server sees the end of the stream, while its answer can
    // still be read.
    void endSending() { ::shutdown(fd_, SHUT_WR); }
    // Whether the server has closed the connection (waiting up to timeoutMs for it).
    bool closedByServer(int timeoutMs = 0) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) {
            return false;
        }
        // This read consumes what it finds. If the server sent an answer and then closed, the
        // first call takes up to 4096 bytes of it and returns false, and a later call sees the
        // end. A reset connection also counts as closed.
        char buf[4096];
        return ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT) <= 0;
    }
    // Everything until the server closes the connection; closed tells whether it did within 5 s.
    std::string readAll(bool& closed) {
        std::string out;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        closed = false;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 100};
            // Waiting in steps of 100 ms lets the loop look at its deadline even when the server
            // stays silent.
            if (::poll(&p, 1, 100) <= 0) {
                continue;
            }
            char buf[4096];
            ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            // Zero is an orderly close and a negative result an error such as a reset. Both end
            // the reading, and what arrived before is still returned.
            if (n <= 0) {
                closed = true;
                break;
            }
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }

  private:
    int fd_;
    bool connected_ = false;
};

// The JSON of an HTTP answer (what follows the blank line after the headers).
nlohmann::json answerOf(const std::string& http) {
    auto at = http.find("\r\n\r\n");
    // Parsing without exceptions gives a discarded value for bad text, which the next line turns
    // into an empty object. Callers can then use value("errno", -1) on any answer, and -1 means
    // there was no readable JSON.
    auto j = at == std::string::npos ? nlohmann::json()
                                     : nlohmann::json::parse(http.substr(at + 4), nullptr, false);
    return j.is_object() ? j : nlohmann::json::object();
}

// One request with a closed connection after it: the HTTP status and the answer's errno.
std::pair<std::string, int> exchange(int port, const std::string& request) {
    // The request should make the server close the connection, by "Connection: close" or by being
    // refused. Otherwise readAll() waits out its five seconds before the result is returned.
    RawConnection conn(port);
    if (!conn.send(request)) {
        return {"", -1};
    }
    bool closed = false;
    const std::string http = conn.readAll(closed);
    // Twelve characters cover the version and the status code, as in "HTTP/1.1 400", and leave out
    // the reason phrase.
    return {http.substr(0, std::min<std::size_t>(12, http.size())), answerOf(http).value("errno", -1)};
}

// Valid JSON whose depth equals levels: nested(2) is "[[]]".
std::string nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

class HostileRequestsTest : public testing::ServerFixture {
  protected:
    // Room for nesting that overflows the stack of an optimised build too.
    void adjust(Options& o) override {
        // 1 MiB also leaves room for the deepest case once it is encrypted: 200000 levels are
        // 400000 bytes of brackets, about 533000 after Base64. The refusals below are therefore
        // about depth and not about size.
        o.maxRequestBytes = 1 << 20;
        o.hostNames = {"devbox.lan"}; // as --host-name
    }
};

TEST_F(HostileRequestsTest, DeeplyNestedJsonIsRefusedWithAClearAnswer) {
    constexpr int kDeep = 200000;
    auto p = player("deep-1");
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // The inner body, encrypted under the time-derived key: only its sender could have made it.
    const char filler = server->clientConfig().aesFiller();
    // The key takes seconds and the envelope's ts milliseconds, so both come from the same now.
    // The deep nesting is hidden inside the cipher text, which leaves the envelope itself shallow.
    // That is why this case expects kBadBody where the others expect kMalformed.
    auto cipher = crypto::aesEncrypt(timeKey(now / 1000, filler), "{\"data\":" + nested(kDeep) + "}");
    ASSERT_TRUE(cipher);
    nlohmann::json envelope = {{"ts", std::to_string(now)},
                               {"uid", p->uid},
                               {"udid", p->udid},
                               {"cipher", engine::base64::encode(*cipher)}};

    struct Case {
        const char* what;
        const char* path;
        std::string text;
        int errnum;
    };
    // In the last case the 64 arrays sit inside the envelope's own object, which makes 65 levels.
    const Case cases[] = {
        {"the envelope", "/login", R"({"ts":"1","udid":"d","data":)" + nested(kDeep) + "}", kMalformed},
        {"the decrypted body", "/feedback", envelope.dump(), kBadBody},
        {"an admin call", "/admin/offerwall", R"({"uid":)" + nested(kDeep) + "}", kMalformed},
        {"nesting just past the limit", "/login", R"({"ts":"1","udid":"d","data":)" + nested(64) + "}",
         kMalformed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = p->postText(c.path, c.text);
        EXPECT_EQ(r.errnum(), c.errnum) << r.answer.dump();
        EXPECT_NE(r.desc().find("nested too deeply"), std::string::npos) << r.desc();
    }
    // Nesting the game could send still works, and the server is still up.
    EXPECT_TRUE(
        p->post("/app/event", {{"eventCode", "e"}, {"content", nlohmann::json::parse(nested(10))}}).ok());
    // Brackets inside a string do not count, and the escaped quote does not end that string. What
    // remains is the object and the two arrays of "b", so the depth is 3.
    EXPECT_EQ(body::nestingDepth(R"({"a":"[[[[{{{\"]]]","b":[[]]})", 64), 3);
}

TEST_F(HostileRequestsTest, BodiesOverTheLimitWithoutALengthAreCutOff) {
    const std::string host = " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const std::string chunked = "Transfer-Encoding: chunked\r\n\r\n";
    const std::string chunk(16 * 1024, 'a');
    // Chunk sizes are hexadecimal: 4000 is 16384, the 16 * 1024 bytes of chunk. The two must
    // change together or the framing breaks.
    const std::string framed = "4000\r\n" + chunk + "\r\n";
    struct Case {
        const char* what;
        int port;
        std::string headers;
        std::string piece; // repeated up to 64 MiB, far past the 1 MiB limit
        bool endSending;   // the body without a length ends when the sender stops
        const char* status;
        int errnum;
    };
    const int api = server->apiPort();
    const Case cases[] = {
        {"chunked", api, "POST /feedback" + host + chunked, framed, false, "413", kTooLarge},
        {"without a length", api, "POST /feedback" + host + "Connection: close\r\n\r\n", chunk, true, "413",
         kTooLarge},
        {"chunked, another method", api, "PUT /feedback" + host + chunked, framed, false, "404",
         kUnknownPath},
        {"chunked, promotion port", server->promoPort(), "POST /downloadconfig" + host + chunked, framed,
         false, "413", kTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection conn(c.port);
        ASSERT_TRUE(conn.connected());
        ASSERT_TRUE(conn.send(c.headers));
        std::size_t sent = 0;
        // The final zero-size chunk is never sent, so a server that waited for the end of a
        // chunked body would not answer at all. The loop stops at the first sign of an answer, at
        // a failed send, or at 64 MiB.
        while (sent < (64u << 20) && !conn.answered() && conn.send(c.piece)) {
            sent += c.piece.size();
        }
        if (c.endSending) {
            conn.endSending();
        }
        bool closed = false;
        std::string http = conn.readAll(closed);
        // One answer, then the connection ends: nothing of the rest is read as another request.
        EXPECT_EQ(http.rfind(std::string("HTTP/1.1 ") + c.status, 0), 0u) << http.substr(0, 200);
        // The search starts at 1 to skip the first status line; a second one would mean that
        // leftover body bytes were taken for a new request.
        EXPECT_EQ(http.find("HTTP/1.1", 1), std::string::npos) << http.substr(0, 400);
        EXPECT_EQ(answerOf(http).value("errno", -1), c.errnum) << http.substr(0, 400);
        EXPECT_TRUE(closed);
        // sent counts what the local socket accepted, including bytes still in buffers that the
        // server never read. The bound is therefore far looser than the 1 MiB limit.
        EXPECT_LT(sent, 32u << 20); // the server stopped reading long before the end
    }
    // A chunked request within the limit is answered as usual.
    auto p = player("chunked-1");
    EnvelopeParams params;
    params.uid = p->uid;
    params.udid = p->udid;
    params.nowMillis = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    params.nowSeconds = params.nowMillis / 1000;
    std::string text = buildEnvelope(params, nlohmann::json::object(), true, p->publicKey, 'x');
    char size[32];
    // The chunk header needs the exact length in hexadecimal, so a text of 300 bytes is announced
    // as "12c". The zero-size chunk after the text completes the body.
    std::snprintf(size, sizeof size, "%zx", text.size());
    RawConnection conn(server->apiPort());
    ASSERT_TRUE(conn.send("POST /config HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                          "Transfer-Encoding: chunked\r\n\r\n" +
                          std::string(size) + "\r\n" + text + "\r\n0\r\n\r\n"));
    bool closed = false;
    auto answer = answerOf(conn.readAll(closed));
    EXPECT_EQ(answer.value("errno", -1), 0) << answer.dump();
}

TEST_F(HostileRequestsTest, ControlCharactersInPathsCannotForgeLogLines) {
    RawConnection conn(server->apiPort());
    // Decoded, %0A is a line break and %1b the escape character that starts a terminal sequence.
    // Written to the log unchanged, the path would begin a second line that looks like a genuine
    // entry.
    ASSERT_TRUE(conn.send("GET /share/%0Adevserver:%20POST%20/forged%20uid=-%20-%3E%20ok%1b[2J HTTP/1.1\r\n"
                          "Host: 127.0.0.1\r\nConnection: close\r\n\r\n"));
    bool closed = false;
    conn.readAll(closed);
    auto p = client("log-1");
    // The uid reaches the log by another way than the path, from inside the envelope, so it needs
    // the same escaping.
    p->uid = std::string("ABC\r\n1234");
    p->post("/config");

    const std::string text = log.str();
    EXPECT_EQ(text.find("\ndevserver: POST /forged"), std::string::npos) << text;
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.find("GET /share/\\x0adevserver: POST /forged uid=- -> ok\\x1b[2J uid=- -> errno 6"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("uid=ABC\\x0d\\x0a1234 -> errno 3"), std::string::npos) << text;
    // The backslash is doubled so that a path containing the literal text \x0a cannot be confused
    // with an escaped line break.
    EXPECT_EQ(RequestLog::escape("a\\b\x7f\tc"), "a\\\\b\\x7f\\x09c");
}

TEST_F(HostileRequestsTest, AmbiguousBodyLengthsAreRefusedBeforeTheBodyIsRead) {
    const std::string head = "POST /config HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    const std::string body = R"({"ts":"1"})"; // 10 bytes
    struct Case {
        const char* what;
        std::string headers;
        bool refused;
    };
    // With lengths 10 and 4, reading only 4 bytes would leave 6 bytes of the body to be taken for
    // the next request. Repeating one and the same length is harmless, whatever the case of the
    // header name.
    const Case cases[] = {
        {"two different lengths", "Content-Length: 10\r\nContent-Length: 4\r\n", true},
        {"a list of different lengths", "Content-Length: 10, 4\r\n", true},
        {"a length that is not a number", "Content-Length: 10x\r\n", true},
        {"a length beside chunked", "Content-Length: 10\r\nTransfer-Encoding: chunked\r\n", true},
        {"the same length twice", "Content-Length: 10\r\ncontent-length: 10\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto [status, errnum] = exchange(server->apiPort(), head + c.headers + "\r\n" + body);
        // Both branches expect the same errno, since the body is no valid envelope either way.
        // Only the HTTP status shows whether the request was refused for its lengths.
        if (c.refused) {
            EXPECT_EQ(status, "HTTP/1.1 400");
            EXPECT_EQ(errnum, kMalformed);
        } else {
            EXPECT_EQ(status, "HTTP/1.1 200");
            EXPECT_EQ(errnum, kMalformed); // read as usual: a body that is no envelope
        }
    }
    const std::string twoLengths = "POST /x HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                                   "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}";
    EXPECT_EQ(exchange(server->promoPort(), twoLengths).first, "HTTP/1.1 400");
}

TEST_F(HostileRequestsTest, OnlyLoopbackHostNamesAndLocalAdminCallsInJsonAreAnswered) {
    const int api = server->apiPort();
    // The text ends after the last header without the blank line, so a caller can add further
    // headers and must then finish the head itself. An empty host leaves out the Host header
    // altogether.
    const auto request = [](const std::string& line, const std::string& host, const std::string& more) {
        return line + " HTTP/1.1\r\n" + (host.empty() ? "" : "Host: " + host + "\r\n") + more +
               "Connection: close\r\n";
    };
    const auto admin = [&](const std::string& host, const std::string& more) {
        return request("POST /admin/player", host, more) + "Content-Length: 2\r\n\r\n{}";
    };
    const std::string json = "Content-Type: application/json\r\n";
    struct Case {
        const char* what;
        std::string text;
        const char* status;
        int errnum;
    };
    const Case cases[] = {
        {"admin, loopback name and origin", admin("localhost:80", json + "Origin: http://localhost:8080\r\n"),
         "HTTP/1.1 200", kOk},
        {"admin, IPv6 loopback", admin("[::1]:7000", json), "HTTP/1.1 200", kOk},
        {"admin, another loopback address", admin("127.0.0.5", json), "HTTP/1.1 200", kOk},
        {"admin, the name it was started with", admin("devbox.lan:7000", json), "HTTP/1.1 200", kOk},
        {"admin, a rebound name", admin("attacker.example:7000", json), "HTTP/1.1 403", kForbidden},
        {"admin, a name that starts like loopback", admin("127.0.0.1.attacker.example", json), "HTTP/1.1 403",
         kForbidden},
        {"admin, a foreign origin", admin("127.0.0.1", json + "Origin: http://attacker.example\r\n"),
         "HTTP/1.1 403", kForbidden},
        {"admin, a sandboxed page", admin("127.0.0.1", json + "Origin: null\r\n"), "HTTP/1.1 403",
         kForbidden},
        {"admin, plain text", admin("127.0.0.1", "Content-Type: text/plain\r\n"), "HTTP/1.1 415", kMalformed},
        {"admin, a form", admin("127.0.0.1", ""), "HTTP/1.1 415", kMalformed},
        {"game API, a rebound name",
         request("POST /login", "attacker.example", "") + "Content-Length: 2\r\n\r\n{}", "HTTP/1.1 403",
         kForbidden},
        {"game API GET, a rebound name",
         request("GET /exchange/leaderboard", "attacker.example:7000", "") + "\r\n", "HTTP/1.1 403",
         kForbidden},
        {"game API, no host", request("GET /exchange/leaderboard", "", "") + "\r\n", "HTTP/1.1 403",
         kForbidden},
        {"game API, IPv6 without brackets", request("GET /exchange/leaderboard", "::1", "") + "\r\n",
         "HTTP/1.1 403", kForbidden},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto [status, errnum] = exchange(api, c.text);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(errnum, c.errnum);
    }
}

class SlowClientsTest : public testing::ServerFixture {
  protected:
    void adjust(Options& o) override {
        // One second to read a request and four connections per address keep the test short; the
        // loops below are sized to these two values.
        o.connections.requestRead = std::chrono::seconds(1);
        o.connections.perAddress = 4;
    }
};

TEST_F(SlowClientsTest, AClientSendingItsHeadersSlowlyHoldsFewConnectionsBriefly) {
    // A client at 127.0.0.2 opens its share of connections and one more, and sends a header line on
    // each every 200 ms, as if it would never finish.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 5; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server->apiPort(), "127.0.0.2"));
        ASSERT_TRUE(slow.back()->connected());
        ASSERT_TRUE(slow.back()->send("POST /config HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    }
    // The one beyond its share is closed at once (whichever the server took up last).
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto closedAtOnce =
        std::find_if(slow.begin(), slow.end(), [](auto& c) { return c->closedByServer(); });
    ASSERT_NE(closedAtOnce, slow.end());
    // Only the four connections within the share are watched from here on. linesWhenClosed must be
    // sized after this, because it is indexed like slow.
    slow.erase(closedAtOnce);
    bool othersAnswered = true;
    std::vector<int> linesWhenClosed(slow.size(), -1);
    for (int line = 0; line < 30; ++line) { // 6 s of header lines
        for (std::size_t i = 0; i < slow.size(); ++i) {
            // A value of -1 means still open. The order matters: a connection already marked is
            // not touched again, and the check for a close comes before the next line is sent.
            if (linesWhenClosed[i] < 0 &&
                (slow[i]->closedByServer() || !slow[i]->send("X-Line-" + std::to_string(line) + ": a\r\n"))) {
                linesWhenClosed[i] = line;
            }
        }
        // By now about 0.9 s have passed (500 ms and two pauses of 200 ms), just under the one
        // second limit, so the slow connections should still be held.
        if (line == 2) {
            // Meanwhile another client is answered.
            auto p = player("patient-1");
            othersAnswered = p->post("/config").ok();
        }
        if (line > 2 && std::count(linesWhenClosed.begin(), linesWhenClosed.end(), -1) == 0) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_TRUE(othersAnswered);
    for (int closedAt : linesWhenClosed) {
        // Closed once its request took longer than the server reads one, long before it ended.
        EXPECT_GE(closedAt, 0);
        EXPECT_LT(closedAt, 20);
    }
}

TEST_F(SlowClientsTest, ManyNewConnectionsWaitInALongListenQueue) {
    std::ifstream somaxconn("/proc/sys/net/core/somaxconn");
    // Stays at 4096 if the file cannot be opened, because a failed stream leaves the variable
    // untouched.
    int cap = 4096;
    somaxconn >> cap;
    // -H drops the heading, so the first line read is the socket itself. If ss is not installed,
    // the shell's message is discarded, nothing is read and the test is skipped.
    const std::string command = "ss -ltnH 'sport = :" + std::to_string(server->apiPort()) + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[512] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    ::pclose(pipe);
    if (!read) {
        GTEST_SKIP() << "ss cannot list listening sockets here";
    }
    std::istringstream fields(line);
    std::string state;
    int queued = 0;
    int backlog = 0;
    // For a listening socket ss shows the connections waiting to be accepted in the second column
    // and the queue's maximum length in the third.
    fields >> state >> queued >> backlog;
    EXPECT_EQ(state, "LISTEN");
    // The kernel cuts the length given to listen() down to somaxconn: a cap of 128 gives 128, one
    // of 4096 leaves the 1024.
    EXPECT_EQ(backlog, std::min(1024, cap));
}

} // namespace
} // namespace devserver
