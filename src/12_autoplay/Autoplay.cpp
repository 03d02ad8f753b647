/*
 * Makes one decision per frame down a fixed ladder: note a level rise, check the time limit, run a
 * queued gesture step, or else find the screen in front and let its policy act. The policies share
 * play_, which carries the clock, the gesture queue, the pause and the time of the last progress
 * from frame to frame. A change of screen name restarts those timers, and a screen without
 * progress for too long is left by force. Once finish has run, frame does nothing more.
 */
#include "autoplay/Autoplay.h"

#include "autoplay/SceneReader.h"
#include "autoplay/policies/Leave.h"
#include "bridge/Bridge.h"
#include "model/Player.h"
#include "model/Store.h"
#include "model/User.h"

#include <cstdio>

namespace autoplay {

// Members are initialised in declaration order, so options_ and journal_ must stay declared before
// play_, which is built from them.
Autoplay::Autoplay(Options options, Journal::Print print)
    : options_(std::move(options)), journal_(std::move(print)), play_(options_, journal_),
      policies_(makePolicies()) {}

Autoplay::~Autoplay() = default;

bool Autoplay::waitsForPlatform() {
    qn::Bridge* bridge = qn::Bridge::getInstance();
    return bridge->isAdPending() || bridge->isSharePending() || bridge->isLoginPending();
}

void Autoplay::frame(double now) {
    if (finished_) {
        return;
    }
    play_.now_ = now;
    watchLevel();
    if (finished_) {
        return;
    }
    if (options_.seconds > 0 && now >= options_.seconds) {
        finish("the time is up");
        return;
    }
    for (const auto& p : policies_) {
        p->forgetLeftScreens();
    }

    // One step runs per frame and counts as progress, so a gesture of three steps keeps the
    // policies waiting for three frames.
    if (!play_.gesture_.empty()) {
        play_.gesture_.front()();
        play_.gesture_.pop_front();
        play_.lastProgress_ = now;
        return;
    }
    const Front front = Front::now();
    if (front.scene == nullptr) {
        return; // between scenes
    }
    ScreenPolicy* policy = nullptr;
    // The first match wins, so the order of the list matters, and it needs a policy that accepts
    // whatever the others refuse.
    for (const auto& p : policies_) {
        if (p->recognises(front)) {
            policy = p.get();
            break;
        }
    }
    const std::string screen = policy->screen(front);
    if (screen != journal_.current()) {
        journal_.enter(screen);
        if (options_.trace) {
            char line[160];
            std::snprintf(line, sizeof line, "autoplay: %.2f s: %s", now, screen.c_str());
            journal_.print(line);
        }
        play_.enteredAt_ = now;
        play_.lastProgress_ = now;
        play_.pausedUntil_ = 0;
        play_.justEntered_ = true;
        escapes_ = 0;
    }
    // Checked after the journal has entered the screen, so that Home is noted before the run ends.
    if (options_.levels == 0 && screen == "Home") {
        finish("the home screen is reached");
        return;
    }

    // With stuckSeconds at 20 and the last progress at 100, the first frame after 120 tries an
    // escape; the policy then rests for 2 s, and 20 more seconds without progress on the same
    // screen bring try 2.
    if (now - play_.lastProgress_ > options_.stuckSeconds) {
        ++stuck_;
        ++escapes_;
        char line[160];
        std::snprintf(line, sizeof line, "autoplay: nothing happened on %s for %.0f s; leaving it (try %d)",
                      screen.c_str(), options_.stuckSeconds, escapes_);
        journal_.print(line);
        play_.plan().leaveRound = true; // the way on is by the home screen
        leaveScreen(escapes_);
        play_.lastProgress_ = now;
        play_.pausedUntil_ = now + 2;
        return;
    }
    if (now < play_.pausedUntil_) {
        return;
    }
    policy->act(play_, front);
    // Cleared only after the act, so a policy sees it set on its first call for a screen.
    play_.justEntered_ = false;
}

void Autoplay::watchLevel() {
    const Player* player = Player::getPlayer();
    if (player->level < 0) {
        return;
    }
    // The first level seen is only the baseline: starting at 4, reaching 5 is the first rise
    // counted.
    if (level_ < 0) {
        level_ = player->level;
        return;
    }
    if (player->level <= level_) {
        return;
    }
    level_ = player->level;
    play_.plan().levelsRisen += 1;
    journal_.print(
        journal_.levelLine(level_, player->coins, player->diamonds, play_.now(), SceneReader::nodeCount()));
    if (options_.levels > 0 && play_.plan().levelsRisen >= options_.levels) {
        finish("the levels are done");
    }
}

void Autoplay::finish(const std::string& why) {
    finished_ = true;
    journal_.print("autoplay: ending: " + why);
}

void Autoplay::report() const {
    journal_.print(journal_.screensLine());
    const Player* player = Player::getPlayer();
    std::string weapons;
    for (const Weapon& w : Store::getStore()->weapons) {
        if (w.unlock) {
            weapons += (weapons.empty() ? "" : ",") + w.id;
        }
    }
    char line[200];
    const std::string& uid = User::getUser()->uid;
    std::snprintf(line, sizeof line, "autoplay: client: uid %s, coins %d, diamonds %d, level %d, weapons %s",
                  uid.empty() ? "-" : uid.c_str(), player->coins, player->diamonds, player->level,
                  weapons.empty() ? "-" : weapons.c_str());
    journal_.print(line);
    std::snprintf(line, sizeof line, "autoplay: rounds %d, throws %d, misses %d, stuck %d", journal_.rounds(),
                  journal_.throws(), journal_.misses(), stuck_);
    journal_.print(line);
}

} // namespace autoplay
