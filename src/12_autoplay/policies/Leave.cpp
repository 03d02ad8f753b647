#include "autoplay/policies/Leave.h"

#include "autoplay/Finger.h"
#include "autoplay/SceneReader.h"
#include "engine/core/Node.h"

namespace autoplay {

bool leaveScreen(int attempt) {
    if (attempt % 2 == 1) {
        for (const char* name : {"closeButton", "noButton", "backHomeButton"}) {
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
