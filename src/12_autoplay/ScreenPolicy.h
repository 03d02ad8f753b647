// How the autoplay plays one screen: whether that screen is in front, and one decision a frame (what
// to tap, when to wait, when to leave by the screen's own button or the phone's back button). Each
// screen's policy lives in a file of its own under policies/; Policies.cpp lists them in the order
// they are asked.
#pragma once

#include "autoplay/Front.h"

#include <memory>
#include <string>
#include <vector>

namespace autoplay {

class Play;

class ScreenPolicy {
  public:
    virtual ~ScreenPolicy() = default;
    // The screen's name in the journal.
    virtual std::string screen(const Front& front) const = 0;
    virtual bool recognises(const Front& front) const = 0;
    // One frame's decision; Play::pause keeps the policy from being asked again for a while.
    virtual void act(Play& play, const Front& front) = 0;
    // Called every frame: lets go of a screen the policy played that has left the stage, so the
    // autoplay keeps no screen alive that the game let go.
    virtual void forgetLeftScreens() {}
};

// Every policy, most specific first; the last one takes any screen the others do not.
std::vector<std::unique_ptr<ScreenPolicy>> makePolicies();

} // namespace autoplay
