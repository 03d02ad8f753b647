/*
 * Turns touches on a scene node into press states, touch events and clicks, and can clip what the
 * node draws. A listener made in init is registered on entering the scene and follows one finger
 * from onTouchBegan until it ends or is cancelled. Each step goes to the parent widgets before
 * this widget's own callback. A container may claim the touch through cancelTouch; the widget then
 * fires a last Canceled and only forwards what follows. The bright and highlighted flags combine
 * into one press state, whose hooks run when it changes.
 */
#include "engine/ui/Widget.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/TouchListener.h"
#include "engine/graphics/ClipNode.h"
#include "engine/render/Renderer.h"

#include <utility>

namespace engine {

Widget::Widget() = default;

Widget::~Widget() {
    if (listener_ != nullptr) {
        // The handlers capture this widget, and the listener may live on if something else still
        // holds it, so they are emptied before the reference is given up.
        listener_->onBegan = nullptr;
        listener_->onMoved = nullptr;
        listener_->onEnded = nullptr;
        listener_->onCancelled = nullptr;
        listener_->release();
    }
}

Widget* Widget::create() {
    return createObject<Widget>();
}

bool Widget::init() {
    if (!Node::init()) {
        return false;
    }
    if (listener_ != nullptr) {
        return true; // initialised already (a subclass chain calling up twice)
    }
    listener_ = TouchListener::create();
    if (listener_ == nullptr) {
        return false;
    }
    // Balanced by the release in the destructor.
    listener_->retain();
    listener_->setSwallowsTouches(swallow_);
    // Each handler holds the widget while it runs: a callback may remove it from the scene.
    listener_->onBegan = [this](Touch& t) {
        RefPtr<Widget> hold(this);
        return onTouchBegan(t);
    };
    listener_->onMoved = [this](Touch& t) {
        RefPtr<Widget> hold(this);
        onTouchMoved(t);
    };
    listener_->onEnded = [this](Touch& t) {
        RefPtr<Widget> hold(this);
        onTouchEnded(t);
    };
    listener_->onCancelled = [this](Touch& t) {
        RefPtr<Widget> hold(this);
        onTouchCancelled(t);
    };
    return true;
}

void Widget::ensureListener() {
    // Entering the scene again with a listener that is still registered must not add it a second
    // time.
    if (listener_ != nullptr && !listener_->isRegistered()) {
        EventDispatcher& dispatcher =
            dispatcher_ != nullptr ? *dispatcher_ : Director::getInstance().getEventDispatcher();
        dispatcher.addNodeListener(listener_, this);
    }
}

void Widget::onEnter() {
    Node::onEnter();
    ensureListener();
}

void Widget::onExit() {
    Node::onExit();
    // -1 means no touch is followed. A stale id would make the widget refuse new touches after it
    // enters a scene again. The touch is dropped without a Canceled event.
    activeTouch_ = -1;
    touchTaken_ = false;
    if (highlighted_) {
        setHighlighted(false);
    }
}

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_ != nullptr) {
        listener_->setSwallowsTouches(swallow);
    }
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        // Cleared directly, not through setHighlighted, so a pressed widget goes straight to
        // Disabled without running the Normal hook in between.
        highlighted_ = false;
    }
    // Also overrides an earlier setBright, so a different look for an enabled widget has to be set
    // after this call.
    bright_ = enabled;
    refreshPressState();
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    refreshPressState();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) {
        return;
    }
    highlighted_ = highlighted;
    refreshPressState();
}

// Disabled wins over Pressed, so highlighting a widget that is not bright runs no hook.
void Widget::refreshPressState() {
    // Hooks run on a change only: enabling an enabled button must not replay its release.
    const PressState next = !bright_       ? PressState::Disabled
                            : highlighted_ ? PressState::Pressed
                                           : PressState::Normal;
    if (next == pressState_) {
        return;
    }
    // Stored before the hook runs, so a hook that changes the flags again is compared with the new
    // state.
    pressState_ = next;
    switch (next) {
    case PressState::Disabled:
        onPressStateChangedToDisabled();
        break;
    case PressState::Pressed:
        onPressStateChangedToPressed();
        break;
    case PressState::Normal:
        onPressStateChangedToNormal();
        break;
    }
}

void Widget::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // Runs even when the size is the same as before.
    onSizeChanged();
}

Widget* Widget::getWidgetParent() const {
    for (Node* n = getParent(); n != nullptr; n = n->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(n)) {
            return w;
        }
    }
    return nullptr;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    // A widget scaled to nothing (popping in from scale 0) covers no point; its transform has no
    // inverse to test with.
    const AffineTransform toWorld = getNodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) {
        return false;
    }
    // The point is taken into the widget's own space, so the test also holds for rotated and
    // scaled widgets.
    if (!Rect(0, 0, size.width, size.height).containsPoint(toWorld.inverse().apply(worldPoint))) {
        return false;
    }
    // Outside a clipping ancestor the widget is not shown, so not touchable either.
    for (const Node* n = getParent(); n != nullptr; n = n->getParent()) {
        if (const auto* w = dynamic_cast<const Widget*>(n); w != nullptr && w->isClippingEnabled()) {
            const Size& s = w->getContentSize();
            if (!Rect(0, 0, s.width, s.height).containsPoint(w->convertToNodeSpace(worldPoint))) {
                return false;
            }
        } else if (const auto* clip = dynamic_cast<const ClipNode*>(n)) {
            const Node* p = clip->getParent();
            AffineTransform parentToWorld =
                p != nullptr ? p->getNodeToWorldTransform() : AffineTransform::identity();
            // A clip node is tested in world space, so it needs its parent's transform, or the
            // identity at the root.
            if (!clip->clipRectInWorld(parentToWorld).containsPoint(worldPoint)) {
                return false;
            }
        }
    }
    return true;
}

bool Widget::onTouchBegan(Touch& touch) {
    // One finger at a time: a second touch while one is down is left to what lies beneath.
    if (activeTouch_ >= 0 || !touchEnabled_ || !enabled_ || !isVisibleInTree() || !isRunning() ||
        !hitTest(touch.getLocation())) {
        return false;
    }
    // Set before parents and callbacks hear of the touch, because cancelTouch does nothing while
    // no touch is active.
    activeTouch_ = touch.getId();
    touchTaken_ = false;
    touchBegan_ = touchMoved_ = touchEnded_ = touch.getLocation();
    setHighlighted(true);
    propagate(TouchEventType::Began, touch);
    fireTouchEvent(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch& touch) {
    touchMoved_ = touch.getLocation();
    if (touchTaken_) {
        // A container that took the touch still needs the moves, for example to go on scrolling,
        // but this widget no longer reacts.
        propagate(TouchEventType::Moved, touch);
        return;
    }
    propagate(TouchEventType::Moved, touch);
    if (touchTaken_) {
        return; // the container took this touch over just now
    }
    // Sliding off the widget drops the highlight and sliding back restores it.
    setHighlighted(enabled_ && touchEnabled_ && hitTest(touchMoved_));
    fireTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch& touch) {
    // Cleared first, so a cancelTouch called by a parent during this last step has no effect.
    activeTouch_ = -1;
    touchEnded_ = touch.getLocation();
    propagate(TouchEventType::Ended, touch);
    // Reads and resets the flag together. A taken touch already had its Canceled event from
    // cancelTouch, so no second ending is fired.
    if (std::exchange(touchTaken_, false)) {
        return;
    }
    // A tap is a touch that ends inside the widget (wherever it went in between).
    const bool inside = enabled_ && touchEnabled_ && hitTest(touchEnded_);
    setHighlighted(false);
    // A finger lifted outside counts as cancelled and therefore gives no click.
    fireTouchEvent(inside ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Widget::onTouchCancelled(Touch& touch) {
    activeTouch_ = -1;
    touchEnded_ = touch.getLocation();
    setHighlighted(false);
    propagate(TouchEventType::Canceled, touch);
    if (!std::exchange(touchTaken_, false)) {
        fireTouchEvent(TouchEventType::Canceled);
    }
}

void Widget::cancelTouch() {
    // Works once per touch: further calls return here, so Canceled is not repeated.
    if (activeTouch_ < 0 || touchTaken_) {
        return;
    }
    touchTaken_ = true;
    setHighlighted(false);
    fireTouchEvent(TouchEventType::Canceled);
}

void Widget::fireTouchEvent(TouchEventType type) {
    // The touch callback may drop the last other reference, yet clickCallback_ is read after it
    // returns.
    RefPtr<Widget> hold(this);
    if (touchCallback_) {
        auto callback = touchCallback_; // the callback may replace itself
        callback(this, type);
    }
    // A click follows the touch callback for the same Ended event, so the callback can still
    // replace or clear the click handler.
    if (type == TouchEventType::Ended && clickCallback_) {
        auto callback = clickCallback_;
        callback(this);
    }
}

void Widget::propagate(TouchEventType type, Touch& touch) {
    if (!propagate_) {
        return;
    }
    if (Widget* parent = getWidgetParent()) {
        parent->interceptTouchEvent(type, this, touch);
    }
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
    // Plain widgets pass their children's touches further up.
    if (propagate_) {
        if (Widget* parent = getWidgetParent()) {
            // The sender stays the widget that was touched, so a container further up knows which
            // one to cancel. A widget with propagation off ends the chain.
            parent->interceptTouchEvent(type, sender, touch);
        }
    }
}

void Widget::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!clipping_ || !isVisible()) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    const Size& size = getContentSize();
    auto& begin = std::get<ClipBeginCommand>(clipBegin_);
    begin.worldRect = (parentToWorld * getNodeToParentTransform()).applyRect({0, 0, size.width, size.height});
    begin.globalZ = getGlobalZOrder();
    std::get<ClipEndCommand>(clipEnd_).globalZ = getGlobalZOrder();
    // The node and its children are drawn between the two commands, so both must be submitted for
    // the clip to cover just this subtree.
    renderer.submit(clipBegin_);
    Node::visit(renderer, parentToWorld);
    renderer.submit(clipEnd_);
}

} // namespace engine
