/*
 * Compares the located scene and modal screen with those remembered from the previous call, and
 * works out the names only after one of them differs.
 */
#include "ScreenLog.h"

#include "autoplay/Front.h"

void ScreenLog::check() {
    const autoplay::Front located = autoplay::Front::locate();
    if (located.scene == scene_ && located.modal == modal_) {
        return;
    }
    // Remembered even when there is no scene, so a scene that follows the gap counts as a change
    // and is printed.
    scene_ = located.scene;
    modal_ = located.modal;
    if (located.scene == nullptr) {
        return; // between scenes
    }
    const autoplay::Front front = autoplay::Front::now();
    print_("screen: " + front.sceneName + (front.modalType.empty() ? "" : ", " + front.modalType));
}
