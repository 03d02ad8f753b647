// Scaffolding of the screen tests that talk to the server (the armory in tests/game/armory, the wheel
// and the check-in in tests/features): the screen driver with the weapon atlas, the scripted platform side
// (advertisements complete when the test says so), the development server with a signed-in guest whose
// balances the test sets, and the server paths the game asked for.
#pragma once

#include "Crypto.h"
#include "Database.h"
#include "DevServer.h"
#include "Envelope.h"
#include "ScreenDriver.h"
#include "ScriptedPlatform.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Base64.h"
#include "engine/base/MainQueue.h"
#include "model/Player.h"
#include "model/Store.h"
#include "model/User.h"
#include "net/ClientConfig.h"
#include "net/Server.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

class ServerScreen : public ::testing::Test {
  protected:
    using Platform = testing_support::ScriptedPlatform;

    void SetUp() override {
        // One JVM a process, with one platform class: a program that uses this fixture starts no other.
        ASSERT_TRUE(Platform::start()) << "the scripted platform class did not start (see stderr)";
        screen_ = std::make_unique<screen_test::ScreenDriver>(frame_);
        ASSERT_TRUE(engine::SpriteFrameCache::shared().addAtlas("packer/weapons.plist"));
        Server::getServer()->setLogObserverForTesting([this](const std::string& line) {
            if (line.rfind("API: ", 0) == 0) {
                paths_.push_back(line.substr(line.find('/', line.find("//") + 2)));
            }
        });
        Platform::takeCalls();
    }

    void TearDown() override {
        if (screen_ == nullptr) {
            return; // the set-up failed before the screen
        }
        Server::getServer()->setLogObserverForTesting(nullptr);
        Server::getServer()->setTransportForTesting(nullptr);
        screen_.reset();
        engine::SpriteFrameCache::shared().removeAll();
    }

    // The development server and a guest signed in with these balances.
    void signIn(int64_t coins, int64_t diamonds) {
        std::string error;
        ASSERT_TRUE(screen_->startServer(&error)) << error;
        ASSERT_TRUE(screen_->signIn());
        setBalance(coins, diamonds);
        paths_.clear();
    }
    // The weapon list in Store, as the loading scene leaves it.
    void loadWeapons() {
        bool listed = false;
        Server::getServer()->weaponList([&](bool ok, std::vector<Weapon> weapons) {
            listed = true;
            EXPECT_TRUE(ok);
            Store::getStore()->weapons = std::move(weapons);
        });
        ASSERT_TRUE(screen_->waitUntil([&] { return listed; }));
        ASSERT_EQ(Store::getStore()->weapons.size(), 32u);
        paths_.clear();
    }

    // On both sides: the server's account and the client's mirror of it.
    void setBalance(int64_t coins, int64_t diamonds) {
        sql("UPDATE accounts SET coin = ?, diamond = ? WHERE uid = ?", {coins, diamonds, uid()});
        Player::getPlayer()->coins = static_cast<int32_t>(coins);
        Player::getPlayer()->diamonds = static_cast<int32_t>(diamonds);
    }

    int64_t serverInteger(const std::string& query) {
        return screen_->server()->withDatabase([&](devserver::Database& db) {
            auto row = db.row(query, {uid()});
            return row ? row->integer(0) : int64_t{-1};
        });
    }
    void sql(const std::string& statement, const std::vector<devserver::Value>& args) {
        screen_->server()->withDatabase([&](devserver::Database& db) { db.run(statement, args); });
    }
    static std::string uid() { return User::getUser()->uid; }

    // The advertisements asked of the platform side since the last look ("showAd <mode>|<placement>").
    static std::string adCalls() {
        std::string out;
        std::istringstream lines(Platform::takeCalls());
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("showAd ", 0) == 0) {
                out += (out.empty() ? "" : "\n") + line;
            }
        }
        return out;
    }

    int count(const std::string& path) const {
        int n = 0;
        for (const std::string& p : paths_) {
            n += p == path ? 1 : 0;
        }
        return n;
    }

    // A server scripted by the test instead of the development one: `answer` gets each request's path
    // and body (read back from its envelope, whose key follows from its time as long as no server key
    // is known) and returns the answer's text, delivered on the main queue as the HTTP client does.
    using Answerer = std::function<std::string(const std::string& path, const nlohmann::json& body)>;
    void scriptServer(Answerer answer) {
        ASSERT_TRUE(ClientConfig::shared().merge(R"({"apiBaseUrl":"http://127.0.0.1:1","aesFiller":"x"})"));
        User::getUser()->publicKey.clear();
        Server::getServer()->setTransportForTesting([this, answer](const Server::OutgoingRequest& request,
                                                                   Server::TransportDone done) {
            const std::string path = request.url.substr(request.url.find('/', request.url.find("//") + 2));
            nlohmann::json body = openBody(request.body);
            bodies_.emplace_back(path, body);
            std::string text = answer(path, body);
            engine::MainQueue::shared().post(
                [done = std::move(done), text = std::move(text)] { done(true, 200, text); });
        });
    }
    static nlohmann::json openBody(const std::string& envelopeText) {
        const nlohmann::json envelope = nlohmann::json::parse(envelopeText, nullptr, false);
        if (!envelope.is_object() || !envelope.contains("cipher")) {
            return envelope.is_object() && envelope.contains("data") ? envelope["data"] : nlohmann::json();
        }
        const auto cipher = engine::base64::decode(envelope["cipher"].get<std::string>());
        const int64_t millis = std::stoll(envelope["ts"].get<std::string>());
        for (int64_t seconds : {millis / 1000, millis / 1000 + 1}) {
            const auto plain = devserver::crypto::aesDecrypt(devserver::timeKey(seconds, 'x'),
                                                             std::string(cipher->begin(), cipher->end()));
            const nlohmann::json wrapper =
                plain ? nlohmann::json::parse(*plain, nullptr, false) : nlohmann::json();
            if (wrapper.is_object()) {
                return wrapper.value("data", nlohmann::json());
            }
        }
        return nlohmann::json();
    }
    // The bodies the scripted server received for a path, in order.
    std::vector<nlohmann::json> bodiesFor(const std::string& path) const {
        std::vector<nlohmann::json> out;
        for (const auto& [p, body] : bodies_) {
            if (p == path) {
                out.push_back(body);
            }
        }
        return out;
    }

    engine::Size frame_{375, 812};
    std::unique_ptr<screen_test::ScreenDriver> screen_;
    std::vector<std::string> paths_; // every server path asked for, in order
    std::vector<std::pair<std::string, nlohmann::json>> bodies_;
};
