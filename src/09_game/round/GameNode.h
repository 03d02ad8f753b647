// The playing field of the main game scene: the turning board of fruit, the side plate, the ready
// weapons and the in-game buttons, and the game itself — rounds opened and settled with the game
// server, throws, contacts that cut fruit, scores, misses and the hand-off to the outcome screens.
// Spread over files by concern: GameNode.cpp (composition), GameNodeRounds.cpp (rounds and games),
// GameNodeCasting.cpp (weapons, throws, contacts, misses, the triple weapon), GameNodeEffects.cpp
// (coin labels, words, splashes, cut halves). The rules themselves are in RoundRules.h.
#pragma once

#include "game/round/RoundSettlement.h"
#include "model/FruitLayoutModel.h"
#include "model/FruitModel.h"
#include "scene/OnStage.h"

#include <engine/base/Ref.h>
#include <engine/core/Node.h>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class ArmatureDisplay;
class Button;
class PhysicsContact;
class PhysicsContactListener;
class SkeletonFactory;
class Sprite;
} // namespace engine

class DishNode;
class FruitSprite;
class GameBgNode;
class GameHost;
class WeaponSprite;

class GameNode : public OnStage<engine::Node> {
  public:
    static constexpr float kWeaponBox = 93;       // ready and thrown weapons fit 93 × 93
    static constexpr float kThrowDuration = 0.5f; // a throw's flight
    static constexpr float kThrowTurn = 1080;     // degrees turned in flight
    static constexpr float kSettleDelay = 5;      // seconds from a cleared board to its settlement
    static constexpr float kMissPause = 0.5f;     // the miss banner's time on screen
    // Physics sub-step of the scene the node plays in. A thrown weapon crosses at most about 1300
    // points a second, some 26 points in 1/50 s: less than a fruit's narrow side (about 25 of its 50)
    // plus the blade's width (about 18), so a throw cuts what its path crosses however long a frame
    // takes. A frame of 1/60 s, with its usual jitter, stays one step.
    static constexpr float kPhysicsSubStep = 1.0f / 50;
    static constexpr int kSettleActionTag = 0x5e771e;
    static constexpr int kBobActionTag = 0xb0b;
    static constexpr int kSlideActionTag = 0x511de;
    static constexpr int kTripleCount = 3; // the weapons the triple button grants
    // The triple button's images: with the rewarded-video badge, and without it while today's use is
    // free.
    static constexpr const char* kTripleImage = "main_triple_weapon.png";
    static constexpr const char* kTripleFreeImage = "main_triple_weapon_free.png";

    // Stable names of the interactive nodes.
    static constexpr const char* kReturnButtonName = "returnButton";
    static constexpr const char* kCastAreaName = "castArea";
    static constexpr const char* kTripleButtonName = "tripleButton";
    // A thrown weapon is named kThrownWeaponName followed by its number in the throw.
    static constexpr const char* kThrownWeaponName = "thrownWeapon";

    // Null when a resource is missing.
    static GameNode* create();
    bool init() override;

    // The scene the node plays in (not owned; the scene owns the node). Null: no backdrop, and the end
    // of a game has no one to tell.
    void setHost(GameHost* host) { host_ = host; }
    GameHost* getHost() const { return host_; }

    // Lays the children out for (w, h); the main weapon goes to its rest position.
    void setContentSize(const engine::Size& size) override;

    // --- Rounds and games (GameNodeRounds.cpp) ---------------------------------------------------
    void gameStart();
    void gameEnd();
    void gameReset();
    bool gameIsStart() const { return gameStarted_; }
    bool roundIsStart() const { return roundStarted_; }
    void roundStart();
    // Settles the current round; `callback` runs last, whatever the answer. A round's token is settled
    // once: while a settlement of it is out or has succeeded, another sends nothing (the server would
    // only repeat its first answer, and the client would credit its coins twice); its callback runs
    // after the answer that is out, or at once. After a refused settlement the next one is sent.
    void roundEnd(
        bool next, std::function<void()> callback = [] {});
    // A round that could not be opened, or a cleared round whose settlement failed: the
    // failed-operation toast was shown, and the next tap on the play area asks again.
    bool awaitsRetry() const { return retry_ != Retry::None; }
    void layoutFruits();
    // Clears the board and lays pattern `pattern` out on it with its markers and bodies (the part of
    // layoutFruits after the draw). Returns the placed models.
    std::vector<FruitLayoutModel> placePattern(int pattern);
    int currentFruitsCount() const;
    int64_t getRoundID() const;
    int getRoundCount() const;
    int layoutIndex() const;
    int styleIndex() const;
    void containerStartRotation(float speed);
    void clearFruits();
    void updateLevelIndicator();
    GameBgNode* getGameBgNode() const;
    void showGameOverNode();
    // Raises the back-home prompt; while it is open, closes it instead (a second press of the phone's
    // back button, which the scene routes here during a game).
    void backButtonDidTap();
    // The open back-home prompt (a BackWindow), or null.
    engine::Node* getBackPrompt() const { return backPrompt_.get(); }

    // --- Weapons and throws (GameNodeCasting.cpp) ------------------------------------------------
    WeaponSprite* createWeapon(int i);
    void showWeapons();
    void hideWeapons();
    void updateWeapons(int n);
    void resetWeapons() { updateWeapons(1); }
    void resetWeaponAnimation();
    float weaponRotation(int i) const;
    engine::Vec2 weaponDesPosition(int i) const;
    void castButtonDidTap();
    WeaponSprite* createMoveWeapon(int i);
    engine::Action* createWeaponMoveAction(int i);
    void beforeCast();
    void afterCast();
    bool onContactBegin(engine::PhysicsContact& contact);
    bool onContactPreSolve(engine::PhysicsContact& contact);
    bool onContactSeparate(engine::PhysicsContact& contact);
    engine::Vec2 convertRotationWorldPositionFromFruitsContentSpriteWithSubNodePosition(engine::Vec2 p) const;
    void fruitsClearByWeapon();
    void miss();
    void tripleButtonDidTap();
    // Whether today's use of the triple button is free (no video).
    static bool tripleIsFree();

    // --- Effects (GameNodeEffects.cpp) ------------------------------------------------------------
    void showCoinsResultAnimation(engine::Vec2 p);
    void playEncourage();
    // The process-wide factory of the juice splashes ("guozhi"), loaded on first use.
    static engine::SkeletonFactory& getSplashFactory();
    // Builds and plays each of the five splashes once, so the first cut does not stall. Once a process.
    static void preloadSplashAnimation();
    engine::ArmatureDisplay* createSplashAnimation(FruitModel kind, engine::Vec2 p);

    // --- State, for the outcome screens and tests -------------------------------------------------
    int getRoundIndex() const { return roundIndex_; }
    const std::string& getRoundToken() const { return settlement_.token(); }
    int getRoundCoins() const { return roundCoins_; }
    int getThrowHits() const { return throwHits_; }
    // The running hit count of the throw in flight, for tests of the effects that read it.
    void setThrowHitsForTesting(int hits) { throwHits_ = hits; }
    int getContinuesUsed() const { return continuesUsed_; }
    int getWeaponCount() const { return weaponCount_; }
    int getLayoutFruitCount() const { return layoutFruitCount_; }
    int getCurrentLayout() const { return currentLayout_; }
    int getCurrentStyle() const { return currentStyle_; }
    const std::vector<WeaponSprite*>& getWeapons() const { return weapons_; }
    engine::Vec2 getRestPosition() const { return restPosition_; }
    engine::Vec2 getPlayPosition() const { return playPosition_; }

    engine::Button* getReturnButton() const { return returnButton_; }
    engine::Button* getCastArea() const { return castArea_; }
    engine::Button* getTripleButton() const { return tripleButton_; }
    WeaponSprite* getMainWeapon() const { return mainWeapon_; }
    DishNode* getDish() const { return dish_; }
    engine::Node* getFruitBoard() const { return fruitBoard_; }
    engine::Node* getSplashLayer() const { return splashLayer_; }
    engine::Sprite* getMissBanner() const { return missBanner_; }
    engine::Sprite* getMissOverlay() const { return missOverlay_; }
    engine::Sprite* getGreatSprite() const { return greatSprite_; }
    engine::Sprite* getAmazingSprite() const { return amazingSprite_; }
    engine::Sprite* getUnbelievableSprite() const { return unbelievableSprite_; }

  private:
    void startBoardMotion();
    // The main weapon slides to `to` in 0.25 s, then the other ready weapons are shown or hidden.
    void moveMainWeapon(engine::Vec2 to, bool othersShown);
    // A slide under way ends at once where it was going (the weapons are about to be rebuilt or
    // restarted, which would otherwise strand the main weapon short of its spot).
    void finishSlide();
    void showOtherWeapons(bool shown);
    // The triple button is live while fewer than three weapons are out, no video for it is under way
    // and no throw is in flight; it shows the video badge unless today's use is free.
    void refreshTripleButton();
    // Removes the cut halves still flying to the plate, so that none lands on a later game's plate.
    void clearFlyingHalves();
    void endOfFlight(int i, engine::Node* weapon);
    void cutFruit(FruitSprite* fruit);
    // Shows an outcome screen through the scene's modal stack; leaving the game closes those of this
    // node's that are still up.
    void showOutcome(engine::Node* screen);
    void closeOutcomes();
    // Closes the back-home prompt if it is open: on its answers, and when the round it was raised in
    // ends otherwise (the game ends, restarts or is over), so that none outlives its round.
    void closeBackPrompt();
    static engine::Action* bobbing();

    GameHost* host_ = nullptr;

    bool gameStarted_ = false;
    bool roundStarted_ = false;
    enum class Retry { None, Open, Settle };
    Retry retry_ = Retry::None; // what the next tap on the play area asks the server again
    // A failed request of the round: the toast, and the play area waits for the tap that retries.
    void awaitRetry(Retry what);
    void retryRound();
    int roundIndex_ = 0;
    RoundSettlement settlement_; // the round's token and its settlement with the server
    engine::Vec2 restPosition_;
    engine::Vec2 playPosition_;
    engine::Vec2 slideEnd_;              // where the main weapon's latest slide goes
    bool othersShownAfterSlide_ = false; // the other weapons' visibility once it gets there
    bool tripleVideoOut_ = false;        // a video for the triple weapons is under way
    std::vector<WeaponSprite*> weapons_; // children of this node; weapons_[0] is the main weapon
    int layoutFruitCount_ = 0;
    int currentStyle_ = 0;
    int currentLayout_ = 0;
    int continuesUsed_ = 0;
    int weaponCount_ = 1;
    int throwHits_ = 0;
    int roundCoins_ = 0;

    // Children of this node.
    engine::Button* returnButton_ = nullptr;
    WeaponSprite* mainWeapon_ = nullptr;
    DishNode* dish_ = nullptr;
    engine::Sprite* missBanner_ = nullptr;
    engine::Sprite* missOverlay_ = nullptr;
    engine::Node* fruitBoard_ = nullptr;
    engine::Button* tripleButton_ = nullptr;
    engine::Button* castArea_ = nullptr;
    engine::Node* splashLayer_ = nullptr;
    engine::Sprite* greatSprite_ = nullptr;
    engine::Sprite* amazingSprite_ = nullptr;
    engine::Sprite* unbelievableSprite_ = nullptr;
    engine::PhysicsContactListener* contacts_ = nullptr; // a component of this node
    // The open back-home prompt (its handlers do not hold this node, so there is no cycle).
    engine::RefPtr<engine::Node> backPrompt_;
};
