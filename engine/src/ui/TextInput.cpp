#include "engine/ui/TextInput.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/TouchListener.h"
#include "engine/ui/TextEntry.h"

namespace engine {
namespace {
// Before every node listener, so editing ends before the touch reaches what it lands on.
constexpr int kWatchPriority = -1000;
} // namespace

TextInput& TextInput::shared() {
    // Never destroyed: controls may release the focus from destructors that run at exit.
    static TextInput* instance = new TextInput();
    return *instance;
}

TextInput::TextInput() {
    listener_ = TouchListener::create();
    listener_->onBegan = [this](Touch& touch) {
        // A hidden control cannot be tapped, so any touch ends its editing.
        if (focused_ != nullptr &&
            (!focused_->isVisibleInTree() || !focused_->hitTest(touch.getLocation()))) {
            finishEditing();
        }
        return false; // never claims: the touch goes on to what it lands on
    };
}

EventDispatcher& TextInput::dispatcher() const {
    return dispatcher_ != nullptr ? *dispatcher_ : Director::getInstance().getEventDispatcher();
}

void TextInput::setEventDispatcher(EventDispatcher* dispatcher) {
    const bool watching = listener_->isRegistered();
    stopWatchingTouches();
    dispatcher_ = dispatcher;
    if (watching) {
        watchTouches();
    }
}

void TextInput::watchTouches() {
    // A director reset drops every listener; register again whenever editing starts.
    if (!listener_->isRegistered()) {
        watching_ = &dispatcher();
        watching_->addFixedListener(listener_.get(), kWatchPriority);
    }
}

void TextInput::stopWatchingTouches() {
    if (listener_->isRegistered() && watching_ != nullptr) {
        watching_->removeListener(listener_.get());
    }
    watching_ = nullptr;
}

void TextInput::insertText(std::string_view utf8) {
    if (focused_ != nullptr) {
        RefPtr<TextEntry> hold(focused_);
        hold->insertText(utf8);
    }
}

void TextInput::deleteBackward() {
    if (focused_ != nullptr) {
        RefPtr<TextEntry> hold(focused_);
        hold->deleteBackward();
    }
}

void TextInput::pressReturn() {
    if (focused_ != nullptr) {
        RefPtr<TextEntry> hold(focused_);
        hold->pressReturn();
    }
}

void TextInput::finishEditing() {
    if (focused_ != nullptr) {
        release(focused_, true);
    }
}

Rect TextInput::focusedRect() const {
    if (focused_ == nullptr) {
        return {};
    }
    const Size& size = focused_->getContentSize();
    return focused_->getNodeToWorldTransform().applyRect({0, 0, size.width, size.height});
}

void TextInput::notify() {
    const bool editing = focused_ != nullptr;
    if (editing != reported_) {
        reported_ = editing;
        if (observer_) {
            observer_(editing);
        }
    }
}

bool TextInput::focus(TextEntry* entry) {
    if (focused_ == entry) {
        return true;
    }
    RefPtr<TextEntry> hold(entry);
    if (focused_ != nullptr) {
        RefPtr<TextEntry> previous(focused_);
        focused_ = nullptr;
        previous->didLoseFocus(true);
        if (focused_ != nullptr) {
            return focused_ == entry; // the previous control's report moved the focus itself
        }
    }
    focused_ = entry;
    watchTouches();
    notify();
    entry->didGainFocus();
    return focused_ == entry;
}

void TextInput::release(TextEntry* entry, bool report) {
    if (entry == nullptr || focused_ != entry) {
        return;
    }
    RefPtr<TextEntry> hold(entry);
    focused_ = nullptr;
    stopWatchingTouches();
    notify();
    entry->didLoseFocus(report);
}

void TextInput::forget(TextEntry* entry) {
    if (entry != nullptr && focused_ == entry) {
        focused_ = nullptr;
        stopWatchingTouches();
        notify();
    }
}

} // namespace engine
