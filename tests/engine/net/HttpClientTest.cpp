#include "engine/net/HttpClient.h"

#include "DyingKeepAliveServer.h"
#include "LoopbackServer.h"
#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"

#include <any>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::RefPtr;

struct Outcome {
    bool called = false;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string error;
    std::thread::id thread;
    HttpRequest* request = nullptr;
};

// Waits (without draining the main-thread queue) until `ready`, or gives up after a generous deadline.
bool waitFor(const std::function<bool()>& ready) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A loopback port with nothing listening on it.
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::MainQueue::shared().drain();
        client.setTimeoutForConnect(5);
        client.setTimeoutForRead(10);
    }
    void TearDown() override {
        client.shutdown();
        engine::MainQueue::shared().drain();
        engine::AutoreleasePool::current().drain();
    }

    RefPtr<HttpRequest> make(const std::string& url, Outcome* out,
                             HttpRequest::Type type = HttpRequest::Type::Get) {
        RefPtr<HttpRequest> r = HttpRequest::create();
        r->setRequestType(type);
        r->setUrl(url);
        r->setResponseCallback([out](HttpClient*, HttpResponse* response) {
            out->called = true;
            out->succeed = response->isSucceed();
            out->code = response->responseCode();
            out->body = response->responseData();
            out->error = response->errorBuffer();
            out->thread = std::this_thread::get_id();
            out->request = response->request();
        });
        return r;
    }
    // Runs the main-thread queue as the director would, until `done` or a generous deadline.
    bool drainUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            engine::MainQueue::shared().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    LoopbackServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, ReportsStatusCodesAsCompletedTransfers) {
    for (int status : {200, 201, 204, 301, 404, 500, 503}) {
        Outcome out;
        auto r = make(server.url("/status/" + std::to_string(status)), &out);
        client.send(r.get());
        ASSERT_TRUE(drainUntil([&] { return out.called; })) << status;
        EXPECT_TRUE(out.succeed) << status << " " << out.error;
        EXPECT_EQ(out.code, status);
        EXPECT_EQ(out.body, status == 204 ? "" : "status " + std::to_string(status));
        EXPECT_EQ(out.request, r.get());
    }
}

TEST_F(HttpClientTest, CompletionRunsOnTheMainThreadOnALaterDrain) {
    Outcome out;
    auto r = make(server.url("/status/200"), &out);
    client.send(r.get());
    EXPECT_FALSE(out.called); // never inside send
    // Nothing runs until the queue is drained by the thread that owns it.
    ASSERT_TRUE(waitFor([] { return engine::MainQueue::shared().pending() > 0; }));
    EXPECT_FALSE(out.called);
    engine::MainQueue::shared().drain();
    EXPECT_TRUE(out.called);
    EXPECT_EQ(out.thread, std::this_thread::get_id());
    EXPECT_EQ(client.pendingCount(), 0u);
    EXPECT_EQ(r->referenceCount(), 2u); // the test's hold and the autorelease pool's, nothing more
}

TEST_F(HttpClientTest, BinaryBodiesTravelUnchangedBothWays) {
    std::string body = LoopbackServer::binaryBody() + std::string("\0\r\n\0", 4);
    Outcome post;
    auto r = make(server.url("/echo"), &post, HttpRequest::Type::Post);
    r->setRequestData(body);
    r->setHeaders({"Content-Type: application/octet-stream"});
    client.send(r.get());
    Outcome get;
    auto g = make(server.url("/binary"), &get);
    client.send(g.get());
    ASSERT_TRUE(drainUntil([&] { return post.called && get.called; }));
    EXPECT_EQ(post.body, body);
    EXPECT_EQ(get.body, LoopbackServer::binaryBody());

    // An empty POST body is a POST all the same.
    Outcome empty;
    auto e = make(server.url("/echo"), &empty, HttpRequest::Type::Post);
    client.send(e.get());
    ASSERT_TRUE(drainUntil([&] { return empty.called; }));
    EXPECT_EQ(empty.code, 200);
    EXPECT_EQ(empty.body, "");
}

TEST_F(HttpClientTest, HeadersArriveInBothDirections) {
    RefPtr<HttpRequest> r = HttpRequest::create();
    r->setUrl(server.url("/headers"));
    r->setHeaders({"X-Probe: sent by the game"});
    std::string body, answer, missing;
    std::vector<std::string> lines;
    bool called = false;
    r->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        called = true;
        body = response->responseData();
        answer = response->responseHeader("x-answer");
        missing = response->responseHeader("X-Nothing");
        lines = response->responseHeaders();
    });
    client.send(r.get());
    ASSERT_TRUE(drainUntil([&] { return called; }));
    EXPECT_EQ(body, "sent by the game");
    EXPECT_EQ(answer, "forty two");
    EXPECT_EQ(missing, "");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("HTTP/1.1 200", 0), 0u) << lines.front();

    // The JSON content type the game server client sends reaches the server exactly.
    Outcome out;
    auto p = make(server.url("/echo"), &out, HttpRequest::Type::Post);
    p->setHeaders({"Content-Type: application/json; charset=utf-8"});
    p->setRequestData("{}");
    std::string type;
    p->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        out.called = true;
        type = response->responseHeader("X-Request-Type");
    });
    client.send(p.get());
    ASSERT_TRUE(drainUntil([&] { return out.called; }));
    EXPECT_EQ(type, "application/json; charset=utf-8");
}

TEST_F(HttpClientTest, FailedTransfersAreReportedAsFailures) {
    const std::string cases[] = {
        "http://127.0.0.1:" + std::to_string(closedPort()) + "/", // refused
        "file:///etc/passwd",                                     // not a web scheme
        "not a url at all",
    };
    for (const auto& url : cases) {
        Outcome out;
        auto r = make(url, &out);
        client.send(r.get());
        ASSERT_TRUE(drainUntil([&] { return out.called; })) << url;
        EXPECT_FALSE(out.succeed) << url;
        EXPECT_EQ(out.code, -1) << url;
        EXPECT_EQ(out.body, "") << url;
        EXPECT_FALSE(out.error.empty()) << url;
    }
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyToWebSchemes) {
    Outcome moved;
    auto r = make(server.url("/moved"), &moved);
    client.send(r.get());
    Outcome toFile;
    auto f = make(server.url("/to-file"), &toFile);
    client.send(f.get());
    ASSERT_TRUE(drainUntil([&] { return moved.called && toFile.called; }));
    EXPECT_TRUE(moved.succeed);
    EXPECT_EQ(moved.code, 200);
    EXPECT_EQ(moved.body, LoopbackServer::binaryBody());
    EXPECT_FALSE(toFile.succeed);
    EXPECT_EQ(toFile.body, "");
}

TEST_F(HttpClientTest, APostFollowsNoRedirect) {
    for (int status : {301, 302, 303, 307, 308}) {
        for (const char* to : {"other", "same"}) {
            SCOPED_TRACE(std::to_string(status) + " to " + to);
            Outcome out;
            auto r = make(server.url("/post-moved/" + std::to_string(status) + "/" + to), &out,
                          HttpRequest::Type::Post);
            r->setRequestData("draw a weapon");
            client.send(r.get());
            ASSERT_TRUE(drainUntil([&] { return out.called; }));
            EXPECT_EQ(out.code, status); // the redirect is the answer
        }
    }
    EXPECT_EQ(server.hits.load(), 0); // the body went nowhere else
}

TEST_F(HttpClientTest, StalledServerHitsTheReadTimeOut) {
    client.setTimeoutForConnect(1);
    client.setTimeoutForRead(1);
    EXPECT_EQ(client.timeoutForRead(), 1);
    Outcome out;
    auto r = make(server.url("/slow"), &out);
    client.send(r.get());
    ASSERT_TRUE(drainUntil([&] { return out.called; }));
    EXPECT_FALSE(out.succeed);
    EXPECT_EQ(out.code, -1);
    EXPECT_FALSE(out.error.empty());
    EXPECT_EQ(server.slowArrived.load(), 1);
}

TEST_F(HttpClientTest, ManyRequestsInFlightEachGetTheirOwnAnswer) {
    constexpr int kCount = 64;
    std::vector<Outcome> outs(kCount);
    std::vector<RefPtr<HttpRequest>> requests;
    for (int i = 0; i < kCount; ++i) {
        requests.push_back(make(server.url("/id?n=" + std::to_string(i)), &outs[i]));
        requests.back()->setTag("id " + std::to_string(i));
        client.send(requests.back().get());
    }
    EXPECT_EQ(client.pendingCount(), static_cast<std::size_t>(kCount));
    ASSERT_TRUE(drainUntil([&] {
        for (const auto& o : outs) {
            if (!o.called) {
                return false;
            }
        }
        return true;
    }));
    for (int i = 0; i < kCount; ++i) {
        EXPECT_TRUE(outs[i].succeed) << outs[i].error;
        EXPECT_EQ(outs[i].body, std::to_string(i));
        EXPECT_EQ(outs[i].request->tag(), "id " + std::to_string(i));
    }
    EXPECT_EQ(server.hits.load(), kCount);
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, RequestCanBeSentAgainUnchangedFromItsOwnCompletion) {
    int calls = 0;
    std::vector<std::string> bodies;
    HttpRequest* raw = HttpRequest::create();
    raw->retain();
    raw->setRequestType(HttpRequest::Type::Post);
    raw->setUrl(server.url("/echo"));
    raw->setRequestData("same body");
    // Re-sends twice, as the round settlement does after a failure, and then lets go.
    raw->setResponseCallback([&](HttpClient* c, HttpResponse* response) {
        ++calls;
        bodies.push_back(response->responseData());
        if (calls < 3) {
            c->send(response->request());
        }
    });
    engine::AutoreleasePool::current().drain(); // only the test's hold and the client's remain
    client.send(raw);
    ASSERT_TRUE(drainUntil([&] { return calls == 3; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"same body", "same body", "same body"}));
    EXPECT_EQ(server.hits.load(), 3);
    EXPECT_EQ(client.pendingCount(), 0u);
    EXPECT_EQ(raw->referenceCount(), 1u); // every hold the client took was given back
    raw->release();
}

TEST_F(HttpClientTest, ShutdownWithTransfersInFlightRunsNoCompletion) {
    std::vector<Outcome> slow(4);
    std::vector<RefPtr<HttpRequest>> requests;
    for (auto& out : slow) {
        requests.push_back(make(server.url("/slow"), &out));
        client.send(requests.back().get());
    }
    // One more whose completion is already queued but not yet run.
    Outcome queued;
    requests.push_back(make(server.url("/status/200"), &queued));
    client.send(requests.back().get());
    ASSERT_TRUE(
        waitFor([&] { return server.slowArrived.load() == 4 && engine::MainQueue::shared().pending() > 0; }));
    client.shutdown(); // returns although the server has not answered
    server.release();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    engine::MainQueue::shared().drain();
    for (const auto& out : slow) {
        EXPECT_FALSE(out.called);
    }
    EXPECT_FALSE(queued.called);
    for (const auto& r : requests) {
        EXPECT_EQ(r->referenceCount(), 2u); // the client let go of every request
    }
    client.shutdown(); // a second call is harmless

    // Sending after shutdown is refused without holding the request.
    Outcome late;
    auto r = make(server.url("/status/200"), &late);
    client.send(r.get());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    engine::MainQueue::shared().drain();
    EXPECT_FALSE(late.called);
    EXPECT_EQ(r->referenceCount(), 2u);
}

TEST(HttpClientLifetime, DestroyingAClientWithTransfersInFlightDoesNotHang) {
    // As at process exit, without an explicit shutdown.
    LoopbackServer server;
    bool called = false;
    {
        HttpClient client;
        RefPtr<HttpRequest> r = HttpRequest::create();
        r->setUrl(server.url("/slow"));
        r->setResponseCallback([&](HttpClient*, HttpResponse*) { called = true; });
        client.send(r.get());
        ASSERT_TRUE(waitFor([&] { return server.slowArrived.load() == 1; }));
    }
    server.release();
    engine::MainQueue::shared().drain();
    EXPECT_FALSE(called);
}

// An answer longer than the limit is an ordinary failed transfer, whether its length is announced or
// it arrives in chunks; one of exactly the limit still arrives whole.
TEST_F(HttpClientTest, AnswersBeyondTheLimitFailAsTransfers) {
    EXPECT_EQ(client.maxAnswerBytes(), HttpClient::kDefaultMaxAnswerBytes);
    EXPECT_EQ(HttpClient::kDefaultMaxAnswerBytes, 16u << 20);
    client.setMaxAnswerBytes(50000);
    struct Case {
        std::string path;
        std::size_t requestLimit; // 0: the client's
        bool succeed;
    };
    const Case cases[] = {
        {"/sized/50000", 0, true},    {"/sized/50001", 0, false},   {"/chunked/50000", 0, true},
        {"/chunked/50001", 0, false}, {"/sized/2000", 1999, false}, {"/chunked/70000", 80000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Outcome out;
        auto r = make(server.url(c.path), &out);
        r->setMaxAnswerBytes(c.requestLimit);
        client.send(r.get());
        ASSERT_TRUE(drainUntil([&] { return out.called; }));
        EXPECT_EQ(out.succeed, c.succeed) << out.error;
        if (c.succeed) {
            EXPECT_EQ(out.body.size(), std::stoul(c.path.substr(c.path.rfind('/') + 1)));
        } else {
            EXPECT_NE(out.error.find("larger than the limit"), std::string::npos) << out.error;
            EXPECT_TRUE(out.body.empty()) << "nothing of an oversized answer is kept";
        }
    }
    client.setMaxAnswerBytes(0);
    EXPECT_EQ(client.maxAnswerBytes(), HttpClient::kDefaultMaxAnswerBytes);
}

// The decoder reads the body on the worker thread; the completion, on the main thread, gets its result.
// A decoder that throws leaves the result empty and the transfer reported as it was.
TEST_F(HttpClientTest, TheDecoderRunsOnTheWorker) {
    // Sends /binary with `decoder`; the transfer's outcome and what the completion found decoded.
    auto fetch = [this](HttpRequest::Decoder decoder) {
        Outcome out;
        std::any decoded = 1;
        auto r = make(server.url("/binary"), &out);
        r->setResponseDecoder(std::move(decoder));
        r->setResponseCallback([&, plain = r->responseCallback()](HttpClient* c, HttpResponse* response) {
            decoded = response->decoded();
            plain(c, response);
        });
        client.send(r.get());
        EXPECT_TRUE(drainUntil([&] { return out.called; }));
        return std::make_pair(out, decoded);
    };
    std::atomic<std::thread::id> decoderThread{};
    const auto [out, decoded] = fetch([&](const std::string& body) {
        decoderThread = std::this_thread::get_id();
        return std::any(body.size());
    });
    EXPECT_TRUE(out.succeed);
    EXPECT_NE(decoderThread.load(), std::this_thread::get_id());
    EXPECT_EQ(out.thread, std::this_thread::get_id());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(std::any_cast<std::size_t>(decoded), LoopbackServer::binaryBody().size());

    const auto [thrown, nothing] =
        fetch([](const std::string&) -> std::any { throw std::runtime_error("no"); });
    EXPECT_TRUE(thrown.succeed);
    EXPECT_FALSE(nothing.has_value());
}

// A completion that throws is contained: the others still run and every request is given back.
TEST_F(HttpClientTest, AThrowingCompletionDoesNotStopTheOthers) {
    constexpr int kCount = 8;
    int called = 0;
    std::vector<RefPtr<HttpRequest>> requests;
    for (int i = 0; i < kCount; ++i) {
        RefPtr<HttpRequest> r = HttpRequest::create();
        r->setUrl(server.url("/id?n=" + std::to_string(i)));
        r->setResponseCallback([&called](HttpClient*, HttpResponse*) {
            ++called;
            throw std::runtime_error("a screen's fault");
        });
        requests.push_back(r);
        client.send(r.get());
    }
    ASSERT_TRUE(drainUntil([&] { return called == kCount; }));
    EXPECT_EQ(client.pendingCount(), 0u);
}

// A request that is not idempotent never rides on a kept-alive connection, where libcurl would send it
// a second time after the connection died under it: against a server that lets every reused connection
// die, a POST reaches it exactly once. (An idempotent GET on the same server is sent twice, which shows
// that the connection it reused did die.)
TEST_F(HttpClientTest, ANonIdempotentRequestIsNeverRepeatedOnADyingConnection) {
    DyingKeepAliveServer dying;
    auto send = [&](const std::string& path, HttpRequest::Type type) {
        Outcome out;
        auto r = make(dying.url(path), &out, type);
        r->setRequestData("draw");
        client.send(r.get());
        EXPECT_TRUE(drainUntil([&] { return out.called; }));
        return out;
    };
    EXPECT_TRUE(send("/warm", HttpRequest::Type::Get).succeed);
    const Outcome again = send("/again", HttpRequest::Type::Get);
    EXPECT_TRUE(again.succeed);
    EXPECT_EQ(dying.arrived("/again"), 2)
        << "the fixture's reused connection died and libcurl repeated the GET";

    for (int i = 0; i < 3; ++i) {
        const Outcome draw = send("/draw", HttpRequest::Type::Post);
        EXPECT_TRUE(draw.succeed) << draw.error;
        EXPECT_EQ(dying.arrived("/draw"), i + 1);
    }
    // A request marked idempotent may reuse a connection again, and is repeated on each dead one it
    // reuses (four are kept alive by now).
    Outcome marked;
    auto r = make(dying.url("/marked"), &marked, HttpRequest::Type::Post);
    r->setIdempotent(true);
    EXPECT_TRUE(r->isIdempotent());
    client.send(r.get());
    ASSERT_TRUE(drainUntil([&] { return marked.called; }));
    EXPECT_GE(dying.arrived("/marked"), 2);
}

} // namespace
