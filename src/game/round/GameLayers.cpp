/*
 * Builds the two nodes a game is played on, fits both to the visible area, links the game node to
 * its host and hands them to the scene, which then keeps them alive.
 */
#include "game/round/GameLayers.h"

#include "game/backdrop/GameBgNode.h"
#include "game/round/GameNode.h"

#include <engine/base/Ref.h>
#include <engine/core/Director.h>

GameLayers GameLayers::addTo(engine::Node& scene, GameHost& host) {
    // These references hold both nodes until addChild; if one is null, the other is released on
    // return.
    engine::RefPtr<GameBgNode> backdrop(GameBgNode::create());
    engine::RefPtr<GameNode> game(GameNode::create());
    if (!backdrop || !game) {
        return {};
    }
    const engine::Director& director = engine::Director::getInstance();
    for (engine::Node* layer :
         {static_cast<engine::Node*>(backdrop.get()), static_cast<engine::Node*>(game.get())}) {
        layer->setContentSize(director.getVisibleSize());
        layer->setPosition(director.getVisibleOrigin());
    }
    game->setHost(&host);
    scene.addChild(backdrop.get(), 0);
    scene.addChild(game.get(), 1);
    return {backdrop.get(), game.get()};
}
