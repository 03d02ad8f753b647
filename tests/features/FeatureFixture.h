// What the screen tests of the invitations, the offerwall and the account windows share: the scripted
// platform, the development server with a signed-in guest, friends made on the server, and the
// requests the game sent (their addresses, from the server client's log).
#pragma once

#include "ClientConfig.h"
#include "Database.h"
#include "DevClient.h"
#include "DevServer.h"
#include "Options.h"
#include "ScreenDriver.h"
#include "ScriptedPlatform.h"
#include "modal/Container.h"
#include "model/Store.h"
#include "net/Server.h"
#include "scene/ContainerScene.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace feature_test {

using Platform = testing_support::ScriptedPlatform;

class FeatureFixture : public ::testing::Test {
  protected:
    static constexpr int kInviteCodeBonus = 50; // what the server pays the player who enters a code
    static constexpr int kInviteBonus = 100;    // and the friend whose code it was

    void SetUp() override {
        ASSERT_TRUE(Platform::start());
        ASSERT_TRUE(screen.startServer(nullptr, [](devserver::Options& o) {
            o.inviteCodeBonus = kInviteCodeBonus;
            o.inviteBonus = kInviteBonus;
        }));
        ASSERT_TRUE(screen.signIn());
        Store::getStore()->invitationCodeBonus = kInviteCodeBonus;
        Store::getStore()->inviteBonus = kInviteBonus;
        Server::getServer()->setLogObserverForTesting([this](const std::string& line) {
            if (line.rfind("API: ", 0) == 0) {
                requests.push_back(line.substr(5));
            }
        });
        Platform::takeCalls();
    }
    void TearDown() override { Server::getServer()->setLogObserverForTesting(nullptr); }

    // How many requests went to this path so far.
    int sent(const std::string& path) const {
        int n = 0;
        for (const std::string& url : requests) {
            n += url.size() >= path.size() && url.compare(url.size() - path.size(), path.size(), path) == 0;
        }
        return n;
    }
    // The platform calls since the last take, without the server client's log lines.
    static std::string platformCalls() {
        std::string kept;
        std::string all = Platform::takeCalls();
        std::size_t start = 0;
        while (start <= all.size()) {
            std::size_t end = all.find('\n', start);
            std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // A log line may span lines of its own: every line that is not a platform call goes.
            static const char* kCalls[] = {"report ",   "showAd ",  "shareText ",
                                           "copyText ", "openUrl ", "goApplicationMarket "};
            for (const char* call : kCalls) {
                if (line.rfind(call, 0) == 0) {
                    kept += (kept.empty() ? "" : "\n") + line;
                    break;
                }
            }
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        return kept;
    }
    kp::Container* container() const { return screen.scene()->getContainerNode(); }
    engine::Node* top() const {
        kp::Container* c = container();
        return c->isShowing() ? c->getSubnode(c->getSubnodesCount() - 1) : nullptr;
    }

    // Another player, signed in on a device of its own through the server's own client.
    std::unique_ptr<devserver::DevClient> otherPlayer(const std::string& udid) {
        devserver::DevServer* server = screen.server();
        auto client =
            std::make_unique<devserver::DevClient>("127.0.0.1", server->apiPort(), server->publicKeyBody(),
                                                   server->clientConfig().aesFiller(), udid);
        auto r = client->guestLogin(server->clientConfig().guestProof());
        EXPECT_TRUE(r.ok()) << r.answer.dump();
        return client;
    }
    int64_t scalar(const std::string& sql, const std::vector<devserver::Value>& args = {}) {
        return screen.server()->withDatabase([&](devserver::Database& db) {
            auto r = db.row(sql, args);
            return r ? r->integer(0) : int64_t{-1};
        });
    }
    int64_t diamondsOf(const std::string& uid) {
        return scalar("SELECT diamond FROM accounts WHERE uid = ?", {uid});
    }

    screen_test::ScreenDriver screen;
    std::vector<std::string> requests;
};

} // namespace feature_test
