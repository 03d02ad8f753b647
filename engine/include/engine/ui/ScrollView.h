// A clipped view onto an inner container that the player drags. It follows the finger, keeps moving
// with inertia after a flick, lets the content be pulled past either end and bounces it back, scrolls
// by itself on request, and reports what happens as numbered scroll events (a paged list watches the
// bottom bounce and the end of automatic scrolling to load its next page).
#pragma once

#include "engine/ui/Widget.h"

#include <functional>

namespace engine {

// Fixed numbering; listeners and saved logic may rely on the values.
enum class ScrollEvent : int {
    ScrollingBegan = 0, // a drag started moving the content
    Scrolling = 1,      // the drag moved the content
    ScrollingEnded = 2, // the finger was lifted
    ReachedTop = 3,     // the content's top edge arrived at the view's top
    ReachedBottom = 4,  // the content's bottom edge arrived at the view's bottom
    BouncedTop = 5,     // content pulled past its top starts going back
    BouncedBottom = 6,  // content pulled past its bottom starts going back
    ReachedLeft = 7,
    ReachedRight = 8,
    BouncedLeft = 9,
    BouncedRight = 10,
    ContainerMoved = 11,  // the inner container moved, for whatever reason
    AutoScrollEnded = 12, // an animated scroll, inertia or bounce-back finished
};

class ScrollBar;

class ScrollView : public Widget {
  public:
    enum class Direction { Vertical, Horizontal, Both };
    using EventCallback = std::function<void(ScrollView* sender, ScrollEvent event)>;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }

    // Content goes into the inner container, whose lower-left corner sits at its position in the
    // view's space. Its size is never smaller than the view's.
    Node* getInnerContainer() const { return inner_; }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return inner_->getContentSize(); }
    Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }
    // Moves the container (clamped to the resting range unless `allowOverscroll`).
    void setInnerContainerPosition(const Vec2& position, bool allowOverscroll = false);

    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool on) { inertia_ = on; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    void setScrollBarEnabled(bool on);
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }

    // Animated scrolls (time 0 jumps). `attenuated` eases out; otherwise the speed is constant.
    void scrollToTop(float time, bool attenuated = true);
    void scrollToBottom(float time, bool attenuated = true);
    void scrollToLeft(float time, bool attenuated = true);
    void scrollToRight(float time, bool attenuated = true);
    // 0 = top (left), 100 = bottom (right).
    void scrollToPercentVertical(float percent, float time, bool attenuated = true);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated = true);
    void jumpToTop() { scrollToTop(0); }
    void jumpToBottom() { scrollToBottom(0); }
    void stopAutoScroll();
    bool isAutoScrolling() const { return autoScrolling_; }
    bool isDragging() const { return dragging_; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    void update(float dt) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) override;

  protected:
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    void onSizeChanged() override;

    // The resting range of the container's position: x in [minX, 0], y in [minY, 0].
    Vec2 minPosition() const;
    Vec2 clampToRest(Vec2 p) const;
    bool isVertical() const { return direction_ != Direction::Horizontal; }
    bool isHorizontal() const { return direction_ != Direction::Vertical; }
    // Animates the container to `target` in `time` seconds; ends with AutoScrollEnded.
    void startAutoScroll(Vec2 target, float time, bool attenuated);
    // Where a released drag goes; page views snap to a page instead.
    virtual void onDragReleased(Vec2 velocity);
    // Moves the container, reporting reached edges and ContainerMoved.
    void moveContainerTo(Vec2 position);
    void fire(ScrollEvent event);
    // Runs for every event before the listener; subclasses react to their own scrolling here.
    virtual void onScrollEvent(ScrollEvent) {}
    Vec2 dragStartPosition() const { return dragStartContainer_; }

  private:
    void beginDrag(Touch& touch);
    void drag(Touch& touch, Widget* sender);
    void endDrag();
    void startBounceBackIfNeeded();
    void refreshScrollBar();

    Node* inner_ = nullptr;
    ScrollBar* scrollBar_ = nullptr;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = true;
    bool inertia_ = true;
    bool scrollBarEnabled_ = true;

    bool tracking_ = false; // a touch is down on the view or one of its items
    bool dragging_ = false; // that touch has moved far enough to scroll
    Vec2 touchStart_;
    Vec2 dragStartContainer_;
    Widget* pressedItem_ = nullptr; // the item under the finger, while it may still become a tap
    // Recent drag samples for the release velocity.
    struct Sample {
        double time;
        Vec2 delta;
    };
    std::vector<Sample> samples_;

    bool autoScrolling_ = false;
    bool bouncingBack_ = false;
    bool inertial_ = false;
    Vec2 autoStart_, autoTarget_;
    float autoTime_ = 0, autoElapsed_ = 0;
    bool autoAttenuated_ = true;
    Vec2 velocity_;

    EventCallback eventCallback_;
};

} // namespace engine
