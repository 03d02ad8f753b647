// Entering a friend's invitation code, as the invitation scene and the invitation prompt both do it:
// an empty code is ignored; otherwise the button is disabled and the server checks the code. Whatever
// the answer, "invite_submit_click" is reported first; an accepted code becomes User inviterUid at
// once, even when the screen has gone. While the screen is still on stage, an accepted code runs the
// screen's own step, refreshes the diamond counters and shows the congratulation window; a refused one
// enables the button again and shows the server's message as a toast over the screen.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
class Widget;
} // namespace engine

namespace invite {

// `screen` registers with NodeAvailable; it and `button` are held until the answer. `accepted` runs on
// success only while the screen is on stage, before the counters and the congratulation window.
// False when nothing was sent (an empty code).
bool checkCode(engine::Node* screen, engine::Widget* button, const std::string& code,
               std::function<void()> accepted);

// What the toast says for a refused code: the server's message, or the failed-operation text when the
// answer carried none (no connection).
std::string refusalText(const std::string& message);

} // namespace invite
