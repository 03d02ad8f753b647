// Gallery entries of the round: a round in play with three weapons in flight, the miss overlay, and the
// continue, game-over and reward screens over the playing field.
#include "Gallery.h"
#include "game/data/FileCenter.h"
#include "game/data/FruitLayoutGenerate.h"
#include "game/outcome/ContinueNode.h"
#include "game/outcome/GameOverNode.h"
#include "game/outcome/RewardNode.h"
#include "game/round/GameNode.h"
#include "game/round/PlayScene.h"
#include "game/sprites/WeaponSprite.h"
#include "model/Player.h"
#include "scene/ContainerScene.h"

#include <engine/assets/SpriteFrameCache.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/ui/Button.h>

namespace {

using gallery::Registrar;
using gallery::Stage;

// A playing field with pattern `pattern` laid out on the turning board, the weapons at their place.
GameNode* playField(Stage& stage, int pattern, int weapons) {
    // The physics scene factory, the pattern data and both atlases are put in place first, so that
    // they are ready when PlayScene::create() builds its nodes.
    engine::PhysicsWorld::installSceneFactory();
    FileCenter::getInstance()->reload();
    engine::SpriteFrameCache::shared().addAtlas("packer/fruits.plist");
    engine::SpriteFrameCache::shared().addAtlas("packer/weapons.plist");
    PlayScene* scene = PlayScene::create();
    // Passed on as null, so each entry checks the result before it touches the game node.
    if (scene == nullptr) {
        return nullptr;
    }
    stage.runScene(scene);
    GameNode* game = scene->getGameNode();
    // The fixed clock covers placePattern() alone; the empty function set right after it keeps
    // this time from staying in force for later layouts.
    FruitLayoutGenerate::setClock([] { return int64_t{1766000000000000}; }); // the same kinds every run
    game->placePattern(pattern);
    FruitLayoutGenerate::setClock({});
    game->containerStartRotation(1);
    game->updateWeapons(weapons);
    game->showWeapons();
    game->getReturnButton()->setVisible(true);
    game->getTripleButton()->setVisible(true);
    // These 18 frames turn the board a little before the entry adds its own step, and they come on
    // top of the entry's settle time.
    stage.advance(0.3);
    return game;
}

// The settle time is short so that the picture catches the weapons on their way: 0.2 s is 12
// frames after the throw, plus the one that is saved.
const Registrar kInPlay{{"game_round_in_play",
                         "GameNode: a round in play, three weapons in flight cutting fruit",
                         [](Stage& stage) {
                             GameNode* game = playField(stage, 14, 3);
                             if (game == nullptr) {
                                 return;
                             }
                             game->beforeCast(); // the ready weapons hide while theirs fly
                             for (int i = 0; i < 3; ++i) {
                                 // A weapon that could not be made is skipped and the others still
                                 // fly. The same index goes to both calls, so that each weapon
                                 // gets the action made for its place.
                                 if (WeaponSprite* thrown = game->createMoveWeapon(i)) {
                                     thrown->runAction(game->createWeaponMoveAction(i));
                                 }
                             }
                         },
                         0.2}};

const Registrar kMiss{{"game_miss", "GameNode: the miss banner and overlay",
                       [](Stage& stage) {
                           if (GameNode* game = playField(stage, 3, 1)) {
                               game->miss();
                           }
                       },
                       0.2}};

// The settle time has to pass the 2 s after which "No Thanks" appears; 2.2 s gives 132 frames,
// about 12 of them with the button showing.
const Registrar kContinue{{"game_continue", "ContinueNode: continue for a video; \"No Thanks\" after 2 s",
                           [](Stage& stage) {
                               if (GameNode* game = playField(stage, 6, 1)) {
                                   ContainerScene::showNode(ContinueNode::create(game));
                               }
                           },
                           2.2}};

// The node is given the game behind it, so the playing field must exist first; without one,
// nothing is shown over the plain scene.
const Registrar kGameOver{
    {"game_over", "GameOverNode: the round's coins, the bonus for a video, retry, home", [](Stage& stage) {
         if (GameNode* game = playField(stage, 6, 1)) {
             ContainerScene::showNode(GameOverNode::create(37, "round-token", game));
         }
     }}};

const Registrar kReward{
    {"game_reward", "RewardNode: level 7 completed, 10 diamonds, x6 with the video", [](Stage& stage) {
         // The caption speaks of level 7 as completed, so the player already stands on level 8
         // here. It is set before the field is built, and prepare() puts it back to 7 for the next
         // entry.
         Player::getPlayer()->level = 8;
         if (GameNode* game = playField(stage, 6, 1)) {
             // The 10 is the caption's diamonds. The callback is empty because nothing has to
             // follow the reward in a still picture.
             ContainerScene::showNode(RewardNode::create(
                 10, [] {}, game));
         }
     }}};

} // namespace
