// The ways out of any screen, tried in turn: its close button, its NO, its back-home button, then the
// phone's back button.
#pragma once

namespace autoplay {

// Try number `attempt` (1 first): the screen's own buttons first, the phone's back button from the
// second attempt, or at once when the screen has none of them. True when something was tapped or pressed.
bool leaveScreen(int attempt = 1);

} // namespace autoplay
