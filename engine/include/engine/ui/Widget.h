// The base of every control: a touchable rectangle (its content size) that reports touches began,
// moved, ended and cancelled with the touch's position, and a click (a touch that ends inside it).
// It claims the touches that begin inside it while it is visible, enabled and touch-enabled, and by
// default swallows them, so nothing drawn beneath it sees them. Press-state hooks let subclasses
// restyle when it is pressed, released or disabled. Container widgets (scroll and list views) can
// watch the touches of widgets inside them through interceptTouchEvent, and clip their children.
#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Node.h"
#include "engine/core/Touch.h"
#include "engine/render/RenderCommand.h"

#include <functional>

namespace engine {

class TouchListener;
class EventDispatcher;

class Widget : public Node {
  public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Widget* sender)>;

    Widget();
    ~Widget() override;
    static Widget* create();
    bool init() override;

    // Touches reach the widget only while this is on (on by default for a widget, see subclasses).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // On by default: a claimed touch is not offered to anything after (beneath) this widget.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    // A disabled widget takes no touches and shows its disabled state.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Bright off shows the disabled look without changing whether the widget takes touches.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    // Pressed look; set while a touch that began inside stays inside.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // World positions of the current (or last) touch.
    Vec2 getTouchBeganPosition() const { return touchBegan_; }
    Vec2 getTouchMovePosition() const { return touchMoved_; }
    Vec2 getTouchEndPosition() const { return touchEnded_; }

    // Whether a world point is inside the widget's rectangle (and inside every clipping widget or
    // clipping node above it).
    virtual bool hitTest(const Vec2& worldPoint) const;

    // Passing touches on to the nearest widget ancestor's interceptTouchEvent (on by default).
    void setPropagateTouchEvents(bool on) { propagate_ = on; }
    bool isPropagateTouchEvents() const { return propagate_; }
    // Called for each phase of a touch on a widget inside this one (sender); containers override it
    // to scroll. The default does nothing.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch);

    // A container that takes over a touch (a drag that scrolls) releases the pressed widget: it
    // shows its normal state, reports Canceled, and the rest of that touch makes no click (its
    // phases still reach interceptTouchEvent, so the container sees the touch end).
    void cancelTouch();
    bool hasActiveTouch() const { return activeTouch_ >= 0 && !touchTaken_; }

    // Clips the subtree to the widget's rectangle (scroll views).
    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }

    // Size changes run onSizeChanged() so subclasses lay their parts out again.
    void setContentSize(const Size& size) override;

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    // The dispatcher touches come from: the director's unless one was given (before entering).
    void setEventDispatcher(EventDispatcher* dispatcher) { dispatcher_ = dispatcher; }

    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;

  protected:
    // Touch handling; subclasses extend these (calling the base) for their own behaviour.
    virtual bool onTouchBegan(Touch& touch);
    virtual void onTouchMoved(Touch& touch);
    virtual void onTouchEnded(Touch& touch);
    virtual void onTouchCancelled(Touch& touch);
    // Press-state hooks, called when the shown state changes (never for a repeat of the same state).
    // The widget's own change happens in these; a subclass overrides them and calls the base first,
    // so its code runs after the widget's own change.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    virtual void onSizeChanged() {}
    // Runs the touch callback, then (for a tap) the click callback.
    void fireTouchEvent(TouchEventType type);
    void propagate(TouchEventType type, Touch& touch);

  private:
    void refreshPressState();
    void ensureListener();

    TouchListener* listener_ = nullptr; // retained
    EventDispatcher* dispatcher_ = nullptr;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
    bool touchEnabled_ = true;
    bool swallow_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool propagate_ = true;
    bool clipping_ = false;
    int activeTouch_ = -1;    // the one touch the widget follows, -1 when none
    bool touchTaken_ = false; // the active touch was taken over by a container
    enum class PressState { Normal, Pressed, Disabled };
    PressState pressState_ = PressState::Normal;
    RenderCommand clipBegin_{ClipBeginCommand{}};
    RenderCommand clipEnd_{ClipEndCommand{}};
};

} // namespace engine
