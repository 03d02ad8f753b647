/*
 * Looks for a way out of whatever screen is in front, alternating between the screen's own buttons
 * and the phone's back button as attempts go on.
 */
#include "autoplay/policies/Leave.h"

#include "autoplay/Finger.h"
#include "autoplay/SceneReader.h"
#include "engine/core/Node.h"
#include "kit/BackHomeButton.h"
#include "kit/Window.h"
#include "prompts/BackWindow.h"

namespace autoplay {

bool leaveScreen(int attempt) {
    // Attempts 1 and 3 search the buttons, while attempt 2 goes straight to back.
    if (attempt % 2 == 1) {
        for (const char* name :
             {Window::kCloseButtonName, BackWindow::kNoButtonName, kp::BackHomeButton::kName}) {
            engine::Node* button = SceneReader::first(
                [name](engine::Node* n) { return n->getName() == name && SceneReader::isTappable(n); });
            if (button != nullptr) {
                return Finger::tap(button);
            }
        }
    }
    Finger::back();
    return true;
}

} // namespace autoplay
