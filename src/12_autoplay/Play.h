// What a screen policy may use while it decides: the virtual time, the seeded random choices, the
// advertisement outcome of the desktop platform, the shared plan (go home, errands due), the journal,
// and a pause that keeps the policy from being asked again while the screen reacts.
#pragma once

#include "autoplay/Journal.h"
#include "autoplay/Options.h"
#include "engine/base/Geometry.h"

#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace autoplay {

// Decisions that outlive one screen.
struct Plan {
    bool leaveRound = false; // leave the round for the home screen at the next chance
    int errandsDue = 0;      // screens to visit from the home screen before the next game
    int levelsRisen = 0;
    bool friendCodeEntered = false;
};

class Play {
  public:
    enum class Ad { Success, Fail, Skip };

    Play(const Options& options, Journal& journal);

    double now() const { return now_; }
    // True on the first decision after the screen in front changed.
    bool justEntered() const { return justEntered_; }
    // Virtual seconds since the screen in front changed.
    double onScreenFor() const { return now_ - enteredAt_; }

    bool chance(double p);
    int below(int n);
    // One of the nodes at random; null when there are none.
    engine::Node* anyOf(const std::vector<engine::Node*>& nodes);

    // The policy is not asked again for this many virtual seconds (the screen in front may change).
    void pause(double seconds) { pausedUntil_ = now_ + seconds; }
    // Something was done: the watchdog starts again.
    void progressed() { lastProgress_ = now_; }
    // Taps the node when it takes touches now (see SceneReader::isTappable), then counts that as
    // progress and pauses for `seconds` while the screen reacts. False (nothing done) otherwise.
    bool tapAndWait(engine::Node* node, double seconds = 1);

    // The next advertisement's outcome (written where the desktop platform reads it).
    void setAd(Ad outcome);
    // Mostly a success, now and then a failure or a skipped video.
    Ad chooseAd(double success = 0.7);
    // Whether to take the video of the screen in front this time: on the first visit it does (and the
    // video plays to its end), on the second it does not, later by chance. Sets the video's outcome.
    bool takeVideo(double p = 0.5);

    // A drag in `moves` steps, one frame apart, then the finger lifts (lists, pages); the policy is
    // not asked while it runs.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 10);

    Plan& plan() { return plan_; }
    Journal& journal() { return journal_; }
    const Options& options() const { return options_; }

  private:
    friend class Autoplay;

    const Options& options_;
    Journal& journal_;
    Plan plan_;
    std::mt19937 random_;
    double now_ = 0;
    double enteredAt_ = 0;
    double pausedUntil_ = 0;
    double lastProgress_ = 0;
    bool justEntered_ = false;
    std::deque<std::function<void()>> gesture_; // one touch event a frame
};

} // namespace autoplay
