// A scene the game is played in: a physics scene, stepped in the game node's sub-steps, with the backdrop
// at the bottom and the game node above it, both covering the visible area, the scene being the node's
// host. The main game scene builds on it (adding its home overlay and what the end of a game shows);
// the benchmark, the gallery and the tests run it alone.
#pragma once

#include "game/round/GameHost.h"
#include "scene/ContainerScene.h"

#include <functional>

class GameNode;

class PlayScene : public ContainerScene, public GameHost {
  public:
    // Null when the physics module or a resource is missing.
    static PlayScene* create();
    bool initWithPhysics() override;

    GameBgNode* getGameBgNode() override { return backdrop_; }
    GameNode* getGameNode() const { return game_; }
    // Runs the handler set with setGameEndHandler; subclasses show their home screen here.
    void gameEnd() override;
    void setGameEndHandler(std::function<void()> handler) { gameEndHandler_ = std::move(handler); }

  private:
    GameBgNode* backdrop_ = nullptr; // children of this scene
    GameNode* game_ = nullptr;
    std::function<void()> gameEndHandler_;
};
