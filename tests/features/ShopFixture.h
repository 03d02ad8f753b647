// What the shop, order and record tests share: the screen driver with the development server and a
// signed-in guest, a relay in front of the server that records the paths asked for and answered and
// can fail or rewrite one path's answers, and direct seeding of orders and diamonds in the server's
// database.
#pragma once

#include "Database.h"
#include "DevServer.h"
#include "Ledger.h"
#include "ScreenDriver.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "kit/InterstitialCounter.h"
#include "model/Player.h"
#include "model/Store.h"
#include "model/User.h"
#include "net/Server.h"
#include "scene/ContainerScene.h"
#include "scene/Navigator.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace shop_test {

// Forwards every request of the game's Server to the development server over loopback, as the HTTP
// client would, and keeps a log of "sent <path>" and "answered <path>" lines in order. An edit for a
// path sees each answer's body first and may change it; returning false turns it into a failed transfer.
class Relay {
  public:
    using Edit = std::function<bool(std::string& body)>;

    Relay() {
        Server::getServer()->setTransportForTesting(
            [state = state_](const Server::OutgoingRequest& request, Server::TransportDone done) {
                const std::string path = pathOf(request.url);
                state->log.push_back("sent " + path);
                engine::HttpRequest* http = engine::HttpRequest::create();
                http->setRequestType(request.post ? engine::HttpRequest::Type::Post
                                                  : engine::HttpRequest::Type::Get);
                http->setUrl(request.url);
                http->setHeaders(request.headers);
                http->setRequestData(request.body);
                http->setResponseCallback(
                    [state, path, done](engine::HttpClient*, engine::HttpResponse* response) {
                        std::string body = response->responseData();
                        bool ok = response->isSucceed();
                        if (auto edit = state->edits.find(path); edit != state->edits.end()) {
                            ok = edit->second(body) && ok;
                        }
                        state->log.push_back("answered " + path);
                        done(ok, response->responseCode(), std::move(body));
                    });
                engine::HttpClient::shared().send(http);
            });
    }
    ~Relay() { Server::getServer()->setTransportForTesting(nullptr); }
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    void edit(const std::string& path, Edit edit) { state_->edits[path] = std::move(edit); }
    void fail(const std::string& path) {
        edit(path, [](std::string&) { return false; });
    }
    const std::vector<std::string>& log() const { return state_->log; }
    int count(const std::string& line) const {
        return static_cast<int>(std::count(state_->log.begin(), state_->log.end(), line));
    }
    // The position of the first such line, or -1.
    long indexOf(const std::string& line) const {
        auto it = std::find(state_->log.begin(), state_->log.end(), line);
        return it == state_->log.end() ? -1 : static_cast<long>(it - state_->log.begin());
    }

    // "http://host:port/path?query" → "/path".
    static std::string pathOf(const std::string& url) {
        const std::size_t scheme = url.find("://");
        const std::size_t start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
        if (start == std::string::npos) {
            return "/";
        }
        return url.substr(start, url.find('?', start) - start);
    }

  private:
    struct State {
        std::vector<std::string> log;
        std::map<std::string, Edit> edits;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class ShopFixture : public ::testing::Test {
  protected:
    using Relay = shop_test::Relay;

    void SetUp() override {
        Store* store = Store::getStore();
        store->areas.clear();
        store->currentArea.clear();
        store->synchronize();
        ASSERT_TRUE(screen.startServer());
        ASSERT_TRUE(screen.signIn());
        uid = User::getUser()->uid;
        ASSERT_FALSE(uid.empty());
        kp::InterstitialCounter::setShowForTesting([this](std::function<void()> ended) {
            ++interstitials;
            ended();
        });
    }
    void TearDown() override {
        Navigator::getInstance().clear();
        Store::getStore()->areas.clear();
        Store::getStore()->currentArea.clear();
    }

    // An order of this player, `age` seconds old, straight into the server's database.
    void seedOrder(int n, int64_t age, int status = 0, const std::string& name = "Amazon",
                   const std::string& price = "5") {
        const int64_t now = static_cast<int64_t>(std::time(nullptr));
        std::string rid = "R"; // appended, which the release build's string check accepts
        rid += std::to_string(100000 + n);
        screen.server()->withDatabase([&](devserver::Database& db) {
            return db.run(
                "INSERT INTO orders (rid, uid, card, name, currency, price, diamond, email, phone, "
                "status, created) VALUES (?, ?, 'us-amazon-5', ?, '$', ?, 5000, 'a@b.c', '1', ?, ?)",
                {rid, uid, name, price, static_cast<int64_t>(status), now - age});
        });
    }
    // The player's diamonds on the server and on this device.
    void giveDiamonds(int64_t diamonds) {
        screen.server()->withDatabase([&](devserver::Database& db) {
            const int64_t have = devserver::ledger::balance(db, uid)["diamond"].get<int64_t>();
            return devserver::ledger::apply(db, uid, 0, diamonds - have, "test", std::time(nullptr));
        });
        Player::getPlayer()->diamonds = static_cast<int32_t>(diamonds);
    }
    int64_t serverDiamonds() {
        return screen.server()->withDatabase([&](devserver::Database& db) {
            return devserver::ledger::balance(db, uid)["diamond"].get<int64_t>();
        });
    }
    // An order of 5,000 diamonds placed and then failed on the server, which gives the diamonds back:
    // the device still shows the balance after the order.
    void orderAndRefund() {
        giveDiamonds(6000);
        seedOrder(0, 60);
        screen.server()->withDatabase([&](devserver::Database& db) {
            return devserver::ledger::apply(db, uid, 0, -5000, "order", std::time(nullptr));
        });
        Player::getPlayer()->diamonds = 1000;
        screen.server()->withDatabase([&](devserver::Database& db) {
            db.run("UPDATE orders SET status = 3 WHERE uid = ?", {uid});
            return devserver::ledger::apply(db, uid, 0, 5000, "refund", std::time(nullptr));
        });
    }
    int orderCount() {
        return screen.server()->withDatabase([&](devserver::Database& db) {
            auto row = db.row("SELECT COUNT(*) FROM orders WHERE uid = ?", {uid});
            return row ? static_cast<int>(row->integer(0)) : -1;
        });
    }

    screen_test::ScreenDriver screen;
    std::string uid;
    int interstitials = 0;
};

} // namespace shop_test
