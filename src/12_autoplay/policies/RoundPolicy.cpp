// A game in play: throw when the board says a throw will cut fruit, now and then throw where none will
// be (a seeded share of the throws), now and then take the triple weapon, raise the back-home prompt
// once a game and stay, tap the play area again when a round could not be opened or settled, and
// leave for the home screen when the plan says so (by the return button or the phone's back button,
// then YES on the prompt).
#include "app/main/GameScene.h"
#include "autoplay/Finger.h"
#include "autoplay/Play.h"
#include "autoplay/SceneReader.h"
#include "autoplay/policies/Aim.h"
#include "autoplay/policies/Policies.h"
#include "game/round/GameNode.h"
#include "game/sprites/FruitSprite.h"
#include "game/sprites/WeaponSprite.h"

#include <algorithm>
#include <cstdio>
#include <engine/graphics/Sprite.h>
#include <engine/ui/Button.h>
#include <limits>
#include <optional>
#include <unordered_map>

namespace autoplay {

namespace {

// Seconds spent waiting for a gap before a throw meant to miss is thrown as an aimed one instead.
constexpr double kMissPatience = 4;

class RoundPolicy : public ScreenPolicy {
  public:
    std::string screen(const Front&) const override { return "Round"; }
    bool recognises(const Front& front) const override {
        auto* scene = front.sceneInFrontAs<GameScene>();
        return scene != nullptr && scene->getGameNode() != nullptr && scene->getGameNode()->gameIsStart();
    }

    void act(Play& play, const Front& front) override {
        GameNode* game = static_cast<GameScene*>(front.scene)->getGameNode();
        if (play.justEntered() && !play.plan().leaveRound && game->getRoundIndex() == 0 &&
            game != lastGame_) {
            lastGame_ = game;
            promptShown_ = false;
            tripleTaken_ = false;
        }
        watch(play, game);
        if (play.plan().leaveRound) {
            leave(play, game);
            return;
        }
        engine::Button* cast = game->getCastArea();
        if (game->awaitsRetry()) {
            // A round that could not be opened, or a settlement that failed: the toast says so, and a
            // tap on the play area asks again, as a player would.
            countRetry(play);
            play.tapAndWait(cast, 1);
            return;
        }
        if (!game->roundIsStart() || game->currentFruitsCount() == 0 || !SceneReader::isTappable(cast) ||
            game->getMissBanner()->isVisible() ||
            SceneReader::find(std::string(GameNode::kThrownWeaponName) + "0", game) != nullptr) {
            ready_ = false;
            return; // a round opening or settling, a weapon in flight, or the miss banner
        }
        if (!ready_) {
            ready_ = true;
            readySince_ = play.now();
            mustMiss_ = outcomeNotSeen(play, game);
            wantMiss_ = mustMiss_ || play.chance(play.options().missRate);
            best_ = std::numeric_limits<float>::max();
            widest_ = 0;
        }
        if (!promptShown_ && play.onScreenFor() > 2 && play.chance(0.002)) {
            promptShown_ = true; // the back-home prompt, answered NO
            Finger::back();
            play.progressed();
            play.pause(0.5);
            return;
        }
        if (!tripleTaken_ && play.chance(0.001)) {
            tripleTaken_ = true;
            if (engine::Button* triple = game->getTripleButton(); SceneReader::isTappable(triple)) {
                play.setAd(play.chooseAd(0.8));
                play.tapAndWait(triple, 0.5);
                return;
            }
        }
        const double waited = play.now() - readySince_;
        // A miss for its own sake gives way to an aimed throw after a while; one that raises a screen
        // not seen yet is thrown at the widest gap the board shows instead.
        const bool miss = mustMiss_ || (wantMiss_ && waited < kMissPatience);
        const std::optional<float> measured = approach(play, game);
        if (!measured) {
            return; // the board's motion is not known yet: a first look gives no speeds
        }
        const float now = *measured;
        const double aiming = waited - (wantMiss_ ? kMissPatience : 0); // seconds aiming to cut
        if (aiming >= 0) {
            best_ = std::min(best_, now);
        }
        widest_ = std::max(widest_, now);
        const bool go = miss ? throwNow(now, true, kHitWithin, missLimit(waited, widest_))
                             : throwNow(now, false, hitLimit(aiming, best_));
        if (go) {
            Finger::tap(cast);
            play.journal().countThrow();
            play.progressed();
            ready_ = false;
        }
    }

  private:
    // A miss raises the game-over screen in a level's first round and the continue screen in later
    // ones: the first chance to see each is taken (the game-over one after the first level).
    static bool outcomeNotSeen(Play& play, const GameNode* game) {
        if (game->getRoundIndex() > 0) {
            return !play.journal().entered("ContinueNode");
        }
        return play.plan().levelsRisen > 0 && !play.journal().entered("GameOverNode");
    }

    void countRetry(Play& play) {
        char line[96];
        std::snprintf(line, sizeof line, "autoplay: %.2f s: a round request failed; tapping to ask again",
                      play.now());
        play.journal().print(line);
    }

    // Rounds and misses as the board shows them.
    void watch(Play& play, GameNode* game) {
        if (!game->getRoundToken().empty() && game->getRoundToken() != token_) {
            token_ = game->getRoundToken();
            play.journal().countRound();
        }
        const bool missShown = game->getMissBanner()->isVisible();
        if (missShown && !missShown_) {
            play.journal().countMiss();
        }
        missShown_ = missShown;
    }

    void leave(Play& play, GameNode* game) {
        if (play.chance(0.5) && play.tapAndWait(game->getReturnButton())) {
            return;
        }
        Finger::back();
        play.progressed();
        play.pause(1);
    }

    // Where the fruit will be against the main weapon's path, in the game node's space; nothing when
    // some fruit was not seen a frame ago, as its speed is then unknown (taken as still, it would
    // record a gap or a near pass that never comes again).
    std::optional<float> approach(Play& play, GameNode* game) {
        WeaponSprite* weapon = game->getMainWeapon();
        const engine::Vec2 from = weapon->getPosition();
        const engine::Vec2 to = game->weaponDesPosition(0);
        const float speed = (to.y - from.y) / GameNode::kThrowDuration;
        const double dt = play.now() - lastSeen_;
        std::unordered_map<const engine::Node*, engine::Vec2> seen;
        std::vector<AimTarget> targets;
        bool everySpeedKnown = true;
        for (engine::Node* child : game->getFruitBoard()->getChildren()) {
            if (dynamic_cast<FruitSprite*>(child) == nullptr) {
                continue;
            }
            const engine::Size size = child->getContentSize();
            const engine::Vec2 centre = game->convertToNodeSpace(SceneReader::worldCentre(child));
            const engine::Vec2 left =
                game->convertToNodeSpace(child->convertToWorldSpace({0, size.height / 2}));
            const engine::Vec2 right =
                game->convertToNodeSpace(child->convertToWorldSpace({size.width, size.height / 2}));
            AimTarget target{centre, {0, 0}, (right - left).length() / 2};
            if (auto it = seenBefore_.find(child); it != seenBefore_.end() && dt > 0 && dt < 0.1) {
                target.velocity = (centre - it->second) * static_cast<float>(1 / dt);
            } else {
                everySpeedKnown = false;
            }
            seen[child] = centre;
            targets.push_back(target);
        }
        seenBefore_ = std::move(seen);
        lastSeen_ = play.now();
        if (!everySpeedKnown) {
            return std::nullopt;
        }
        // The tap is handled in the coming frame: the weapon leaves a frame from now.
        return closestApproach(from, speed, 1.0f / 60, targets);
    }

    const GameNode* lastGame_ = nullptr;
    std::string token_;
    bool missShown_ = false;
    bool ready_ = false;
    bool wantMiss_ = false;
    double readySince_ = 0;
    float best_ = 0;
    float widest_ = 0;
    bool mustMiss_ = false;
    bool promptShown_ = false;
    bool tripleTaken_ = false;
    std::unordered_map<const engine::Node*, engine::Vec2> seenBefore_;
    double lastSeen_ = -1;
};

} // namespace

std::unique_ptr<ScreenPolicy> makeRoundPolicy() {
    return std::make_unique<RoundPolicy>();
}

} // namespace autoplay
