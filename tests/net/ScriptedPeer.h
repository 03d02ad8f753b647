// A scripted game server on loopback for the server-client tests: it answers each path with a scripted
// body, records every request, and opens encrypted envelopes with the test private key so a test can
// check exactly what went on the wire.
#pragma once

#include "MainLoopPump.h"
#include "TestKey.h"
#include "engine/base/Base64.h"
#include "engine/base/MainQueue.h"
#include "engine/base/Ref.h"

#include <chrono>
#include <functional>
#include <httplib.h>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace testpeer {

using nlohmann::json;

struct Received {
    std::string method;
    std::string path;   // without the query
    std::string query;  // raw text after '?', "" when none
    std::string target; // the request target as sent, path and query, not decoded
    std::string contentType;
    std::string body;
};

struct Scripted {
    int status = 200;
    std::string body;
};

// The handler runs on the HTTP server's threads while the test runs on its own, so answers_,
// fallback_ and received_ are touched only under mutex_. A request counts as received once the
// handler has recorded it, which happens before its answer is sent; a test that has seen the
// answer will therefore find the request in received().
class ScriptedPeer {
  public:
    // On a free port, or on the given one (a test that first finds it refused).
    explicit ScriptedPeer(int port = 0) {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            Received r;
            r.method = req.method;
            r.path = req.path;
            // Splits the raw target at the first '?': "/list?a=1&b=2" gives the query "a=1&b=2".
            const auto q = req.target.find('?');
            r.query = q == std::string::npos ? "" : req.target.substr(q + 1);
            r.target = req.target;
            r.contentType = req.get_header_value("Content-Type");
            r.body = req.body;
            received_.push_back(r);
            // The lookup uses the path without the query. A path that was not scripted gets
            // fallback_, by default a success with empty data, so a test need not script requests
            // whose answer it ignores.
            const auto it = answers_.find(req.path);
            const Scripted answer = it != answers_.end() ? it->second : fallback_;
            res.status = answer.status;
            res.set_content(answer.body, "application/json");
        };
        server_.set_keep_alive_max_count(1); // no idle connection holds up stop()
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        // Binding is done here and not on the thread, so the port is known before baseUrl() is
        // first asked for.
        if (port == 0) {
            port_ = server_.bind_to_any_port("127.0.0.1");
        } else if (server_.bind_to_port("127.0.0.1", port)) {
            port_ = port;
        }
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits until the server accepts connections. Otherwise a test could send too early, or
        // the destructor could call stop() before there is a running server to stop.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~ScriptedPeer() {
        // stop() makes listen_after_bind() return, which lets the thread end. The join must
        // follow, since destroying a joinable std::thread terminates the program.
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void answer(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        answers_[path] = Scripted{status, std::move(body)};
    }
    void answerEverything(std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        // Answers for single paths are looked up before fallback_, so any left in place would win
        // over the new one.
        answers_.clear();
        fallback_ = Scripted{status, std::move(body)};
    }
    // Returns a copy made under the lock, so a test can walk through it while further requests
    // arrive.
    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        received_.clear();
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Scripted> answers_;
    Scripted fallback_{200, R"({"errno":0,"data":{}})"};
    std::vector<Received> received_;
};

using testing_support::pumpUntil;

inline std::vector<uint8_t> unbase64(const std::string& text) {
    // Text that is not valid Base64 becomes an empty vector, so callers pass bytes on in either
    // case and leave the failure to the decryption.
    return engine::base64::decode(text).value_or(std::vector<uint8_t>{});
}

// What an encrypted envelope says, or the first thing wrong with it.
struct Opened {
    std::string error; // empty when the envelope is well-formed
    // Filled in as the checks advance: after an error, the envelope may be present while the key
    // and the body are still empty.
    json envelope;
    std::string aesKey;
    json body; // the "data" member of the decrypted wrapper
};

// Works from the outside inwards: shape, members, time stamp, RSA key, cipher, wrapper. The first
// failed check ends it, because later ones build on earlier results. The filler is the character
// that pads the AES key, and expectKey says whether the client had a public key to encrypt with.
inline Opened openEnvelope(const std::string& wire, const testkey::KeyPair& key, char filler,
                           bool expectKey) {
    Opened o;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the next check.
    const json env = json::parse(wire, nullptr, false);
    if (!env.is_object()) {
        o.error = "not a JSON object";
        return o;
    }
    o.envelope = env;
    if (env.dump() != wire) {
        o.error = "not compact with ascending keys: " + wire;
        return o;
    }
    for (const auto& [k, v] : env.items()) {
        // "uid" and "key" are allowed here but not in the required list below: the first is absent
        // before login, the second when no public key is stored.
        static const std::set<std::string> allowed{"app", "cipher", "key", "platform",
                                                   "ts",  "udid",   "uid", "version"};
        if (!allowed.count(k) || !v.is_string()) {
            o.error = "unexpected member or type: " + k;
            return o;
        }
    }
    for (const char* must : {"app", "cipher", "platform", "ts", "udid", "version"}) {
        if (!env.contains(must)) {
            o.error = std::string("missing ") + must;
            return o;
        }
    }
    if (env["platform"] != "0") {
        o.error = "platform is not \"0\"";
        return o;
    }
    const std::string ts = env["ts"];
    // Present-day epoch milliseconds have 13 digits. The length check also keeps the subtraction
    // of 3 below from wrapping around.
    if (ts.size() < 13 || ts.find_first_not_of("0123456789") != std::string::npos) {
        o.error = "ts is not milliseconds: " + ts;
        return o;
    }
    // Drops the milliseconds and pads to the 16 bytes of an AES-128 key. With filler 'x',
    // "1700000000123" becomes "1700000000" and then "1700000000xxxxxx".
    std::string expectedKey = ts.substr(0, ts.size() - 3);
    expectedKey.resize(16, filler);
    if (env.contains("key") != expectKey) {
        o.error = expectKey ? "no key" : "a key without a public key";
        return o;
    }
    if (expectKey) {
        // The key sent under RSA must be the same text that the time stamp yields, or a server
        // reading "key" could not open the cipher.
        const auto rsa = key.decrypt(unbase64(env["key"]));
        if (!rsa || *rsa != expectedKey) {
            o.error = "the RSA key does not open to " + expectedKey;
            return o;
        }
    }
    o.aesKey = expectedKey;
    const auto text = testkey::aesDecrypt(expectedKey, unbase64(env["cipher"]));
    if (!text) {
        o.error = "the cipher does not open";
        return o;
    }
    const json wrapper = json::parse(*text, nullptr, false);
    if (!wrapper.is_object() || wrapper.size() != 1 || !wrapper.contains("data") || wrapper.dump() != *text) {
        o.error = "the wrapper is not compact {\"data\": body}: " + *text;
        return o;
    }
    o.body = wrapper["data"];
    return o;
}

} // namespace testpeer
