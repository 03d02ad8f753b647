/*
 * Turns a player's input into engine calls: the tap helpers find a node's world centre and go
 * through began, moved and ended, which feed the event dispatcher, while typed keys go to the
 * shared text input. The id ties the events of one touch together, so an ended must carry the id
 * its began had.
 */
#include "autoplay/Finger.h"

#include "autoplay/SceneReader.h"
#include "bridge/PlatformResults.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"
#include "engine/ui/TextInput.h"

namespace autoplay {

bool Finger::tap(engine::Node* node) {
    if (node == nullptr || !node->isRunning()) {
        return false;
    }
    tapAt(SceneReader::worldCentre(node));
    return true;
}

void Finger::tapAt(engine::Vec2 world) {
    began(world);
    ended(world);
}

bool Finger::tapAndMoveAway(engine::Node* node, engine::Vec2 away) {
    if (node == nullptr || !node->isRunning()) {
        return false;
    }
    const engine::Vec2 at = SceneReader::worldCentre(node);
    began(at);
    moved(at + away);
    // The release repeats the moved position: with the default offset, a press at (100, 200) ends
    // at (100, 500).
    ended(at + away);
    return true;
}

void Finger::began(engine::Vec2 world, int id) {
    engine::Director::getInstance().getEventDispatcher().touchBegan(id, world);
}

void Finger::moved(engine::Vec2 world, int id) {
    engine::Director::getInstance().getEventDispatcher().touchMoved(id, world);
}

void Finger::ended(engine::Vec2 world, int id) {
    engine::Director::getInstance().getEventDispatcher().touchEnded(id, world);
}

void Finger::back() {
    // The platform side's back button, as the host's Escape key presses it.
    qn::PlatformResults::backButtonDidTap();
}

void Finger::type(const std::string& utf8) {
    engine::TextInput::shared().insertText(utf8);
}

void Finger::pressReturn() {
    engine::TextInput::shared().pressReturn();
}

void Finger::backspace() {
    engine::TextInput::shared().deleteBackward();
}

} // namespace autoplay
