/*
 * Assembles the scene a round is played in: physics first, then the two layers, then the link that
 * makes this scene the game node's host. When a game ends, control comes back through gameEnd to
 * the handler that was set.
 */
#include "game/round/PlayScene.h"

#include "game/backdrop/GameBgNode.h"
#include "game/round/GameNode.h"

#include <engine/core/Director.h>

PlayScene* PlayScene::create() {
    return createPhysicsScene<PlayScene>();
}

bool PlayScene::initWithPhysics() {
    if (!ContainerScene::initWithPhysics()) {
        return false;
    }
    backdrop_ = GameBgNode::create();
    game_ = GameNode::create();
    if (backdrop_ == nullptr || game_ == nullptr) {
        return false;
    }
    const engine::Director& director = engine::Director::getInstance();
    // The casts give the two different pointer types one common element type.
    for (engine::Node* layer : {static_cast<engine::Node*>(backdrop_), static_cast<engine::Node*>(game_)}) {
        layer->setContentSize(director.getVisibleSize());
        layer->setPosition(director.getVisibleOrigin());
    }
    game_->setHost(this);
    // The throws' contacts hold at any frame rate only with sub-steps (see kPhysicsSubStep).
    setPhysicsSubStep(GameNode::kPhysicsSubStep);
    addChild(backdrop_, 0);
    addChild(game_, 1);
    return true;
}

void PlayScene::gameEnd() {
    // Calling an empty std::function would throw, so without a handler this does nothing.
    if (gameEndHandler_) {
        gameEndHandler_();
    }
}
