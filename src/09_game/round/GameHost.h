// What the round engine needs from the scene it plays in, without including that scene: the backdrop
// whose level bar and currency pair it feeds, and the moment a game has ended and the home screen
// comes back. The main game scene implements it and hands itself to its GameNode.
#pragma once

class GameBgNode;

class GameHost {
  public:
    virtual ~GameHost() = default;

    // The backdrop of the scene (level indicator, currency pair); null when it has none.
    virtual GameBgNode* getGameBgNode() = 0;
    // The game has ended: the scene shows its home overlay again.
    virtual void gameEnd() = 0;
};
