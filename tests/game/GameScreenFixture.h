// The round engine's screens as the player meets them: a physics scene that plays the part of the main
// game scene (backdrop below, game node above, the modal stack on top), run by the screen driver on the
// real resources, against the development server on loopback and the desktop platform class on a JVM
// (advertisements complete after 20 ms as its outcome file says).
#pragma once

#include "Database.h"
#include "DevServer.h"
#include "ScreenDriver.h"
#include "bridge/DesktopPlatform.h"
#include "game/backdrop/GameBgNode.h"
#include "game/backdrop/LevelIndicator.h"
#include "game/data/FileCenter.h"
#include "game/round/GameHost.h"
#include "game/round/GameNode.h"
#include "game/round/PlayScene.h"
#include "game/sprites/DishNode.h"
#include "game/sprites/FruitSprite.h"
#include "game/sprites/WeaponSprite.h"
#include "kit/InterstitialCounter.h"
#include "modal/Container.h"
#include "model/Player.h"
#include "model/User.h"
#include "scene/ContainerScene.h"

#include <cmath>
#include <engine/assets/SpriteFrameCache.h>
#include <engine/core/Director.h>
#include <engine/graphics/Label.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/ui/Button.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

class GameScreenTest : public ::testing::Test {
  protected:
    // The screen driver over a frame of these pixels.
    explicit GameScreenTest(engine::Size framePixels = {375, 812}) : screen(framePixels) {}

    // One JVM a process: the desktop platform class with short advertisements and its outcome file.
    static const std::filesystem::path& platformDir() {
        static const std::filesystem::path dir = [] {
            std::filesystem::path d =
                std::filesystem::temp_directory_path() / ("game-platform-" + std::to_string(::getpid()));
            std::filesystem::create_directories(d);
            qn::DesktopPlatform::Options options;
            options.dataDir = d.string();
            options.properties = {{"slicespin.adDelayMs", "20"}};
            std::string error;
            EXPECT_TRUE(qn::DesktopPlatform::start(options, &error)) << error;
            return d;
        }();
        return dir;
    }
    // "success", "fail", "skip" or "unavailable" for the advertisements from now on.
    static void setAdOutcome(const std::string& outcome) {
        std::ofstream(platformDir() / "ad-outcome", std::ios::trunc) << outcome << "\n";
    }

    void SetUp() override {
        platformDir();
        setAdOutcome("success");
        engine::PhysicsWorld::installSceneFactory();
        ASSERT_TRUE(FileCenter::getInstance()->reload()) << FileCenter::getInstance()->loadError();
        ASSERT_TRUE(engine::SpriteFrameCache::shared().addAtlas("packer/fruits.plist"));
        ASSERT_TRUE(engine::SpriteFrameCache::shared().addAtlas("packer/weapons.plist"));
    }

    // The play scene running; its game ends are counted.
    void runPlayScene() {
        scene = PlayScene::create();
        ASSERT_NE(scene, nullptr);
        scene->setGameEndHandler([this] { ++gameEnds; });
        screen.runScene(scene);
        game = scene->getGameNode();
    }

    // The development server, a guest signed in, and the scene running.
    void startPlaying() {
        std::string error;
        ASSERT_TRUE(screen.startServer(&error)) << error;
        ASSERT_TRUE(screen.signIn());
        runPlayScene();
    }

    int64_t serverValue(const std::string& column) {
        return screen.server()->withDatabase([&](devserver::Database& db) {
            auto row = db.row("SELECT " + column + " FROM accounts WHERE uid = ?", {User::getUser()->uid});
            return row ? row->integer(0) : int64_t{-1};
        });
    }
    void setServerLevel(int level) {
        screen.server()->withDatabase([&](devserver::Database& db) {
            db.run("UPDATE accounts SET level = " + std::to_string(level) + " WHERE uid = ?",
                   {User::getUser()->uid});
        });
        Player::getPlayer()->level = level;
    }

    // Starts a game and waits for its first round to open.
    void startGame() {
        game->gameStart();
        ASSERT_TRUE(screen.waitUntil([&] { return game->roundIsStart(); })) << "no round opened";
    }
    bool waitForRound() {
        return screen.waitUntil([&] { return game->roundIsStart() && game->currentFruitsCount() > 0; }, 15);
    }

    std::vector<FruitSprite*> fruits() const {
        std::vector<FruitSprite*> out;
        for (engine::Node* child : game->getFruitBoard()->getChildren()) {
            if (auto* fruit = dynamic_cast<FruitSprite*>(child)) {
                out.push_back(fruit);
            }
        }
        return out;
    }

    // Turns the (stopped) board so that `fruit` sits straight above the weapon, on its path.
    void aimAt(FruitSprite* fruit) {
        engine::Node* board = game->getFruitBoard();
        board->stopAllActions();
        const float half = board->getContentSize().width / 2;
        const engine::Vec2 p = fruit->getPosition();
        const float angle = std::atan2(p.y - half, p.x - half) * 180.0f / static_cast<float>(M_PI);
        // The engine turns clockwise for positive degrees: bring the fruit to 90° (above the centre).
        board->setRotation(90.0f - angle);
        if (std::fabs(fruit->convertToWorldSpaceAR({}).x - game->getMainWeapon()->getPositionX()) > 1) {
            board->setRotation(angle - 90.0f);
        }
    }

    // One throw at the current aim; the frames until its flight has ended. Returns the fruit it cut.
    int throwOnce(float frameTime = screen_test::ScreenDriver::kFrameTime) {
        const int before = game->currentFruitsCount();
        screen.touchBegan(screen_test::ScreenDriver::worldCentre(game->getCastArea()));
        screen.touchEnded(screen_test::ScreenDriver::worldCentre(game->getCastArea()));
        for (int i = 0; i < 200 && !game->getCastArea()->isEnabled(); ++i) {
            engine::Director::getInstance().step(frameTime);
        }
        return before - game->currentFruitsCount();
    }

    // Cuts every fruit on the board with aimed throws.
    void clearBoard() {
        for (int guard = 0; guard < 40 && game->currentFruitsCount() > 0; ++guard) {
            aimAt(fruits().front());
            throwOnce();
        }
        ASSERT_EQ(game->currentFruitsCount(), 0);
    }
    // A throw whose path meets no fruit (the board is moved aside while the weapon flies), then the
    // miss banner's half second.
    void missOnce() {
        engine::Node* board = game->getFruitBoard();
        board->stopAllActions();
        const engine::Vec2 at = board->getPosition();
        board->setPosition(at.x - 2000, at.y);
        EXPECT_EQ(throwOnce(), 0);
        board->setPosition(at);
        screen.advance(GameNode::kMissPause + 0.1);
    }
    // Plays level 11 up to round index 1 (its second round) and waits for that round to open.
    void playToSecondRound() {
        setServerLevel(11);
        startGame();
        clearSecondRound();
    }
    // From round 0 of the level (just opened), on to its round 1.
    void clearSecondRound() {
        clearBoard();
        screen.advance(GameNode::kSettleDelay);
        ASSERT_TRUE(screen.waitUntil([&] { return game->getRoundIndex() == 1 && game->roundIsStart(); }, 15));
    }
    // Steps frames until the condition holds or `seconds` of virtual time passed.
    bool stepUntil(const std::function<bool()>& condition, double seconds = 5) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !condition(); ++i) {
            screen.step();
        }
        return condition();
    }
    template <class T> static int childrenOfKind(engine::Node* node) {
        int n = 0;
        for (engine::Node* child : node->getChildren()) {
            n += dynamic_cast<T*>(child) != nullptr ? 1 : 0;
        }
        return n;
    }

    kp::Container* modal() const { return scene->getContainerNode(); }
    engine::Node* topModal() const {
        return modal()->isShowing() ? modal()->getSubnode(modal()->getSubnodesCount() - 1) : nullptr;
    }
    template <class T> T* topAs() const { return dynamic_cast<T*>(topModal()); }

    screen_test::ScreenDriver screen;
    PlayScene* scene = nullptr;
    int gameEnds = 0;
    GameNode* game = nullptr;
};
