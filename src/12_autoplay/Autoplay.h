// The game playing by itself: once a frame, before the director steps, it looks at the screen in front,
// lets that screen's policy decide (touches through the event dispatcher, the phone's back button),
// keeps the journal, prints a progress line per level risen, and ends when the levels or the time
// asked for are done. A screen on which nothing happens for too long is left by the way any screen
// can be left (its close or back-home button, else the phone's back button).
#pragma once

#include "autoplay/Journal.h"
#include "autoplay/Options.h"
#include "autoplay/Play.h"
#include "autoplay/ScreenPolicy.h"

#include <memory>
#include <vector>

namespace autoplay {

class Autoplay {
  public:
    Autoplay(Options options, Journal::Print print);
    ~Autoplay();

    // One decision at virtual time `now` (seconds), before the frame is stepped.
    void frame(double now);
    bool finished() const { return finished_; }
    // The closing lines: the screens entered and the client's balances, level and weapons.
    void report() const;
    const Journal& journal() const { return journal_; }
    int stuckCount() const { return stuck_; }

    // Whether the game waits for the platform side (an advertisement or a share under way); a host on
    // the virtual clock waits for it between frames, as it waits for the network.
    static bool waitsForPlatform();

  private:
    void watchLevel();
    void finish(const std::string& why);

    Options options_;
    Journal journal_;
    Play play_;
    std::vector<std::unique_ptr<ScreenPolicy>> policies_;
    int level_ = -1;
    int stuck_ = 0;
    int escapes_ = 0; // escapes tried on the current screen
    bool finished_ = false;
};

} // namespace autoplay
