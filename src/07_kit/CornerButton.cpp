/*
 * Keeps one process-wide list of the corner buttons on stage and uses it to decide which are
 * drawn. onEnter appends and onExit removes, so the list order is the order of entry; visit asks
 * isCovered on each drawing pass. Nothing is stored on the covered button, so it shows again by
 * itself once the later screen's buttons leave or are hidden.
 */
#include "kit/CornerButton.h"

#include "modal/Container.h"

#include <algorithm>
#include <vector>

namespace kp {
namespace {

// The corner buttons on stage, in the order they entered it.
std::vector<const CornerButton*>& onStage() {
    static std::vector<const CornerButton*> buttons;
    return buttons;
}

// The screen a node belongs to: the modal node that holds it (a child of the modal stack), else its
// scene.
const engine::Node* screenOf(const engine::Node* node) {
    const engine::Node* at = node;
    while (at->getParent() != nullptr) {
        if (dynamic_cast<const Container*>(at->getParent()) != nullptr) {
            return at;
        }
        at = at->getParent();
    }
    return at;
}

} // namespace

CornerButton* CornerButton::create() {
    return engine::createObject<CornerButton>();
}

CornerButton* CornerButton::create(const std::string& normalImage) {
    auto* button = new (std::nothrow) CornerButton();
    if (button != nullptr && button->initWithImage(normalImage)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

void CornerButton::onEnter() {
    Button::onEnter();
    // A button that leaves and enters again goes to the end and counts as the latest.
    onStage().push_back(this);
}

void CornerButton::onExit() {
    auto& buttons = onStage();
    buttons.erase(std::remove(buttons.begin(), buttons.end(), this), buttons.end());
    Button::onExit();
}

bool CornerButton::isCovered() const {
    const auto& buttons = onStage();
    const auto self = std::find(buttons.begin(), buttons.end(), this);
    // A button that is not on stage is not in the list and so has nothing after it to cover it.
    if (self == buttons.end()) {
        return false;
    }
    const engine::Node* mine = screenOf(this);
    // Only buttons after this one count, and those of the same screen are passed over: two corner
    // buttons of one screen never cover each other.
    return std::any_of(std::next(self), buttons.end(), [mine](const CornerButton* later) {
        return later->isVisibleInTree() && screenOf(later) != mine;
    });
}

void CornerButton::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
    if (isVisible() && isCovered()) {
        // Returning here leaves out the button's children as well, while its visible flag stays as
        // the owner set it.
        return;
    }
    Button::visit(renderer, parentToWorld);
}

} // namespace kp
