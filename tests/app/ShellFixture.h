// The application shell's screens as the player meets them: the screen driver on the real resources,
// the scripted platform class on this process's JVM (sign-in results are sent when a test says so), and
// either the development server on loopback or a scripted game server that answers by path.
#pragma once

#include "ScreenDriver.h"
#include "ScriptedPlatform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/data/FileCenter.h"
#include "modal/Mask.h"
#include "model/Store.h"
#include "model/User.h"
#include "net/ClientConfig.h"
#include "net/Server.h"
#include "scene/Navigator.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

class ShellTest : public ::testing::Test {
  protected:
    using Platform = testing_support::ScriptedPlatform;

    // The screen driver over a frame of these pixels.
    explicit ShellTest(engine::Size framePixels = {375, 812}) : screen(framePixels) {}

    void SetUp() override {
        ASSERT_TRUE(Platform::start());
        Platform::replyToLoginAtOnce(nullptr);
        Platform::takeCalls();
        engine::PhysicsWorld::installSceneFactory();
        ASSERT_TRUE(FileCenter::getInstance()->reload()) << FileCenter::getInstance()->loadError();
        Navigator::getInstance().clear();
    }
    void TearDown() override {
        Server::getServer()->setTransportForTesting(nullptr);
        Server::getServer()->setLogObserverForTesting(nullptr);
        Navigator::getInstance().clear();
    }

    // The development server; the account to sign in with is chosen afterwards (User::from).
    void startServer(const std::function<void(devserver::Options&)>& tweak = {}) {
        std::string error;
        ASSERT_TRUE(screen.startServer(&error, tweak)) << error;
    }

    // A scripted game server: each request is answered with the text given for its path; a request
    // whose path has no answer stays under way until answerPending. Answers are plain JSON.
    void scriptServer(std::map<std::string, std::string> answers) {
        ASSERT_TRUE(ClientConfig::shared().load()); // the defaults first, so they do not come in later
        ASSERT_TRUE(ClientConfig::shared().merge(
            R"({"apiBaseUrl":"http://127.0.0.1:1","promoBaseUrl":"http://127.0.0.1:1","aesFiller":"x"})"));
        User::getUser()->publicKey.clear();
        answers_ = std::move(answers);
        Server::getServer()->setTransportForTesting(
            [this](const Server::OutgoingRequest& r, Server::TransportDone done) {
                const std::string path = r.url.substr(std::string("http://127.0.0.1:1").size());
                requested_.push_back(path);
                if (auto it = answers_.find(path); it != answers_.end()) {
                    done(true, 200, it->second);
                } else {
                    pending_.emplace_back(path, std::move(done));
                }
            });
    }
    // Answers every request to `path` still under way; how many there were.
    int answerPending(const std::string& path, const std::string& text) {
        int answered = 0;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->first == path) {
                Server::TransportDone done = std::move(it->second);
                it = pending_.erase(it);
                done(true, 200, text);
                ++answered;
            } else {
                ++it;
            }
        }
        return answered;
    }
    static std::string ok(const std::string& data = "{}") { return R"({"errno":0,"data":)" + data + "}"; }

    // The analytics events the platform class received since the last call, in order.
    static std::vector<std::string> platformReports() {
        std::vector<std::string> reports;
        std::istringstream calls(Platform::takeCalls());
        for (std::string line; std::getline(calls, line);) {
            if (line.rfind("report ", 0) == 0) {
                reports.push_back(line.substr(7, line.find('|') - 7));
            }
        }
        return reports;
    }
    static bool contains(const std::vector<std::string>& list, const std::string& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    // A stand-in modal screen for a feature the shell opens.
    static void registerStandIn(Navigator::Screen screen, const std::string& name) {
        Navigator::getInstance().setScreen(screen, [name] {
            kp::Mask* mask = kp::Mask::create();
            mask->setName(name);
            return mask;
        });
    }

    screen_test::ScreenDriver screen;
    std::map<std::string, std::string> answers_;
    std::vector<std::string> requested_;
    std::vector<std::pair<std::string, Server::TransportDone>> pending_;
};
