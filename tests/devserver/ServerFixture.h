// Starts a development server in-process on free loopback ports in a fresh temporary data
// directory, and makes signed-in clients for it.
#pragma once

#include "ClientConfig.h"
#include "Database.h"
#include "DevClient.h"
#include "DevServer.h"
#include "ServerKey.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace devserver::testing {

// The process id keeps test processes running side by side apart, and the counter does so for
// calls within one process. The caller has to remove the directory.
inline std::string freshTempDir(const std::string& stem) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A process id can come round again, so a directory left by an earlier run is emptied first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Each test gets its own directory and server. Requests go through the clients, while scalar(),
// run() and balance() reach into the server's database behind them.
class ServerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = freshTempDir("devserver-test");
        startServer();
    }
    // The server has to go before the files it works on are deleted.
    void TearDown() override {
        server.reset();
        std::filesystem::remove_all(dir);
    }
    // Called on every start, after the defaults are set and before the server is built, so an
    // override has the last word.
    virtual void adjust(Options&) {}

    // Making an RSA key is the slow part of a first start; the tests share one key file.
    static const std::string& sharedKeyFile() {
        // A function-local static is initialized once, on the first call, and later calls reuse
        // the path.
        static const std::string path = [] {
            std::string keyDir = freshTempDir("devserver-shared-key");
            std::string error;
            auto key = ServerKey::loadOrCreate(keyDir, error);
            EXPECT_NE(key, nullptr) << error;
            return keyDir + "/server_key.pem";
        }();
        return path;
    }

    // May be called again after server.reset() to restart on the same data.
    void startServer() {
        std::filesystem::create_directories(dir + "/data");
        // A restart must keep its key, and copy_file reports an error when the target exists.
        if (!std::filesystem::exists(dir + "/data/server_key.pem")) {
            std::filesystem::copy_file(sharedKeyFile(), dir + "/data/server_key.pem");
        }
        Options o;
        // Port 0 lets the system pick a free port; apiPort() and promoPort() tell which one it
        // was.
        o.apiPort = 0;
        o.promoPort = 0;
        o.dataDir = dir + "/data";
        o.clientDefaultsPath = dir + "/no-defaults.json";
        o.log = true;
        adjust(o);
        server = std::make_unique<DevServer>(o, log);
        std::string error;
        ASSERT_TRUE(server->start(error)) << error;
    }

    // Needs a started server, and gives a client that is not signed in yet.
    std::unique_ptr<DevClient> client(const std::string& udid) {
        return std::make_unique<DevClient>("127.0.0.1", server->apiPort(), server->publicKeyBody(),
                                           server->clientConfig().aesFiller(), udid);
    }
    // A guest signed in on its own device.
    std::unique_ptr<DevClient> player(const std::string& udid) {
        auto c = client(udid);
        auto r = c->guestLogin(server->clientConfig().guestProof());
        EXPECT_TRUE(r.ok()) << r.answer.dump();
        return c;
    }
    // Reads the first column of the first row; -1 means that no row matched, which keeps it apart
    // from a count of 0.
    int64_t scalar(const std::string& sql, const std::vector<Value>& args = {}) {
        return server->withDatabase([&](Database& db) {
            auto r = db.row(sql, args);
            return r ? r->integer(0) : int64_t{-1};
        });
    }
    void run(const std::string& sql, const std::vector<Value>& args = {}) {
        // ASSERT_GE leaves just the lambda: a failed statement fails the test, but the test runs
        // on.
        server->withDatabase([&](Database& db) { ASSERT_GE(db.run(sql, args), 0) << db.lastError(); });
    }
    // coin and diamond of a player in the database.
    std::pair<int64_t, int64_t> balance(const std::string& uid) {
        return {scalar("SELECT coin FROM accounts WHERE uid = ?", {uid}),
                scalar("SELECT diamond FROM accounts WHERE uid = ?", {uid})};
    }

    std::string dir;
    std::ostringstream log;
    // Declared after log, so it is destroyed before the stream it was given.
    std::unique_ptr<DevServer> server;
};

} // namespace devserver::testing
