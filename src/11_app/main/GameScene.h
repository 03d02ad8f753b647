// The hub of the game: the backdrop, the gameplay node and the home overlay stacked in that order in
// a physics world, the switch between the home screen and a round, the navigation the home overlay's
// buttons ask for, the phone's back button, the unread messages once per scene, and the daily check-in
// and the invitation prompt on entering. Every return from another scene builds a new one.
#pragma once

#include "game/round/PlayScene.h"

class GameFgNode;

// The play scene (the backdrop and the game node in a physics world) with the home overlay on top.
class GameScene : public PlayScene {
  public:
    static constexpr const char* kNotOpenText = "Not open";

    // Null when the physics world or a layer cannot be made.
    static GameScene* create();
    bool initWithPhysics() override;
    void onEnter() override;

    GameFgNode* getGameFgNode() const { return fg_; }

    // From the home screen into a round, and back.
    void gameStart();
    void gameEnd() override;

    void goWeaponScene();
    void goShopScene();
    void goInviteScene();
    void showWheelNode();

    void physicalBackButtonDidTap() override;

    // The running scene when it is a GameScene.
    static GameScene* running();
    // Whether this process has shown the invitation prompt.
    static bool invitationPromptShown() { return invitationPromptShown_; }
    static void resetInvitationPromptForTesting() { invitationPromptShown_ = false; }

  private:
    static inline bool invitationPromptShown_ = false;

    GameFgNode* fg_ = nullptr; // a child of this scene, above the play scene's layers
};
