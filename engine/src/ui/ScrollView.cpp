#include "engine/ui/ScrollView.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollBar.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A touch must move this far (in points) before the view takes it over from an item as a drag.
constexpr float kDragThreshold = 6;
// Pulling past an end moves the content by this share of the finger's movement.
constexpr float kOverscrollResistance = 0.5f;
constexpr float kBounceBackTime = 0.3f;
// Inertia: the release speed decays by this factor per second; below kStopSpeed it stops.
constexpr float kInertiaDecay = 0.05f;
constexpr float kStopSpeed = 20;
// How far inertia may carry the content past an end before it turns back.
constexpr float kInertiaOverscroll = 40;
constexpr double kVelocityWindow = 0.1;

float easeOut(float t) {
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

} // namespace

ScrollView* ScrollView::create() {
    return createObject<ScrollView>();
}

bool ScrollView::init() {
    if (!Widget::init()) {
        return false;
    }
    setClippingEnabled(true);
    // Items inside claim their own touches; the view also takes touches on empty space.
    setSwallowTouches(true);
    inner_ = Node::create();
    addChild(inner_, 0);
    scrollBar_ = ScrollBar::create();
    addChild(scrollBar_, 1000);
    return true;
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    refreshScrollBar();
}

void ScrollView::setScrollBarEnabled(bool on) {
    scrollBarEnabled_ = on;
    refreshScrollBar();
}

void ScrollView::onSizeChanged() {
    if (inner_ == nullptr) {
        return;
    }
    setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& requested) {
    const Size& view = getContentSize();
    Size size{std::max(requested.width, view.width), std::max(requested.height, view.height)};
    Size old = inner_->getContentSize();
    Vec2 p = inner_->getPosition();
    // Keep the content's top edge where it is, so growing a list does not move what is shown.
    p.y -= size.height - old.height;
    inner_->setContentSize(size);
    inner_->setPosition(clampToRest(p));
    refreshScrollBar();
}

Vec2 ScrollView::minPosition() const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::clampToRest(Vec2 p) const {
    Vec2 lo = minPosition();
    return {std::clamp(p.x, lo.x, 0.0f), std::clamp(p.y, lo.y, 0.0f)};
}

void ScrollView::setInnerContainerPosition(const Vec2& position, bool allowOverscroll) {
    moveContainerTo(allowOverscroll ? position : clampToRest(position));
}

void ScrollView::fire(ScrollEvent event) {
    RefPtr<ScrollView> hold(this);
    onScrollEvent(event);
    if (eventCallback_) {
        auto callback = eventCallback_;
        callback(this, event);
    }
}

void ScrollView::moveContainerTo(Vec2 target) {
    if (!isHorizontal()) {
        target.x = inner_->getPositionX();
    }
    if (!isVertical()) {
        target.y = inner_->getPositionY();
    }
    Vec2 old = inner_->getPosition();
    if (target == old) {
        return;
    }
    inner_->setPosition(target);
    refreshScrollBar();
    fire(ScrollEvent::ContainerMoved);
    Vec2 lo = minPosition();
    // Edges are reported when the container arrives at (or passes) them.
    if (isVertical()) {
        if (old.y > lo.y && target.y <= lo.y) {
            fire(ScrollEvent::ReachedTop);
        }
        if (old.y < 0 && target.y >= 0) {
            fire(ScrollEvent::ReachedBottom);
        }
    }
    if (isHorizontal()) {
        if (old.x < 0 && target.x >= 0) {
            fire(ScrollEvent::ReachedLeft);
        }
        if (old.x > lo.x && target.x <= lo.x) {
            fire(ScrollEvent::ReachedRight);
        }
    }
}

// ---------------------------------------------------------------- touches

bool ScrollView::onTouchBegan(Touch& touch) {
    if (!Widget::onTouchBegan(touch)) {
        return false;
    }
    beginDrag(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch& touch) {
    Widget::onTouchMoved(touch);
    drag(touch, this);
}

void ScrollView::onTouchEnded(Touch& touch) {
    Widget::onTouchEnded(touch);
    endDrag();
}

void ScrollView::onTouchCancelled(Touch& touch) {
    Widget::onTouchCancelled(touch);
    endDrag();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
    switch (type) {
    case TouchEventType::Began:
        beginDrag(touch);
        pressedItem_ = sender;
        break;
    case TouchEventType::Moved:
        drag(touch, sender);
        break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
        endDrag();
        break;
    }
}

void ScrollView::beginDrag(Touch& touch) {
    // A touch stops any animation where it is; content pulled past an end stays there until release.
    autoScrolling_ = bouncingBack_ = inertial_ = false;
    tracking_ = true;
    dragging_ = false;
    pressedItem_ = nullptr;
    touchStart_ = touch.getLocation();
    dragStartContainer_ = inner_->getPosition();
    samples_.clear();
}

void ScrollView::drag(Touch& touch, Widget* sender) {
    if (!tracking_) {
        return;
    }
    Vec2 now = convertToNodeSpace(touch.getLocation());
    Vec2 before = convertToNodeSpace(touch.getPreviousLocation());
    Vec2 delta = now - before;
    if (!isHorizontal()) {
        delta.x = 0;
    }
    if (!isVertical()) {
        delta.y = 0;
    }
    if (!dragging_) {
        Vec2 moved = convertToNodeSpace(touch.getLocation()) - convertToNodeSpace(touchStart_);
        float along = isVertical() && isHorizontal() ? moved.length()
                      : isVertical()                 ? std::fabs(moved.y)
                                                     : std::fabs(moved.x);
        if (along < kDragThreshold) {
            return;
        }
        dragging_ = true;
        if (sender != this && sender != nullptr) {
            // The item under the finger loses this touch: it will end as a cancel, not a tap.
            sender->cancelTouch();
        }
        fire(ScrollEvent::ScrollingBegan);
    }
    // Past an end the content follows the finger with resistance.
    Vec2 p = inner_->getPosition();
    Vec2 target = p + delta;
    Vec2 rest = clampToRest(target);
    if (!bounce_) {
        target = rest;
    } else {
        if (target.x != rest.x) {
            target.x = p.x + delta.x * ((p.x == clampToRest(p).x) ? 1 : kOverscrollResistance);
        }
        if (target.y != rest.y) {
            target.y = p.y + delta.y * ((p.y == clampToRest(p).y) ? 1 : kOverscrollResistance);
        }
    }
    samples_.push_back({Director::getInstance().getTotalTime(), target - p});
    moveContainerTo(target);
    fire(ScrollEvent::Scrolling);
}

void ScrollView::endDrag() {
    if (!tracking_) {
        return;
    }
    tracking_ = false;
    bool wasDragging = dragging_;
    dragging_ = false;
    pressedItem_ = nullptr;
    if (wasDragging) {
        fire(ScrollEvent::ScrollingEnded);
    }
    // Release speed from the samples of the last moment of the drag.
    double now = Director::getInstance().getTotalTime();
    Vec2 sum;
    double first = now;
    for (const auto& s : samples_) {
        if (now - s.time <= kVelocityWindow) {
            sum += s.delta;
            first = std::min(first, s.time);
        }
    }
    double span = std::max(now - first, 1.0 / 60);
    Vec2 velocity = wasDragging ? sum / static_cast<float>(span) : Vec2{};
    samples_.clear();
    onDragReleased(velocity);
}

void ScrollView::onDragReleased(Vec2 velocity) {
    Vec2 p = inner_->getPosition();
    if (clampToRest(p) != p) {
        startBounceBackIfNeeded();
        return;
    }
    if (inertia_ && velocity.length() > kStopSpeed * 5) {
        velocity_ = velocity;
        inertial_ = true;
        autoScrolling_ = true;
        scheduleUpdate();
    }
}

void ScrollView::startBounceBackIfNeeded() {
    Vec2 p = inner_->getPosition();
    Vec2 rest = clampToRest(p);
    if (rest == p) {
        return;
    }
    // Reported while the content is still past the end, so a listener can read how far it went.
    if (isVertical() && p.y > rest.y) {
        fire(ScrollEvent::BouncedBottom);
    } else if (isVertical() && p.y < rest.y) {
        fire(ScrollEvent::BouncedTop);
    }
    if (isHorizontal() && p.x > rest.x) {
        fire(ScrollEvent::BouncedLeft);
    } else if (isHorizontal() && p.x < rest.x) {
        fire(ScrollEvent::BouncedRight);
    }
    startAutoScroll(rest, kBounceBackTime, true);
    bouncingBack_ = true;
}

// ---------------------------------------------------------------- automatic scrolling

void ScrollView::startAutoScroll(Vec2 target, float time, bool attenuated) {
    inertial_ = false;
    bouncingBack_ = false;
    if (time <= 0) {
        autoScrolling_ = false;
        moveContainerTo(target);
        fire(ScrollEvent::AutoScrollEnded);
        return;
    }
    autoStart_ = inner_->getPosition();
    autoTarget_ = target;
    autoTime_ = time;
    autoElapsed_ = 0;
    autoAttenuated_ = attenuated;
    autoScrolling_ = true;
    scheduleUpdate();
}

void ScrollView::stopAutoScroll() {
    autoScrolling_ = inertial_ = bouncingBack_ = false;
}

void ScrollView::update(float dt) {
    if (!autoScrolling_ || tracking_) {
        return;
    }
    if (inertial_) {
        Vec2 p = inner_->getPosition();
        Vec2 next = p + velocity_ * dt;
        velocity_ = velocity_ * std::pow(kInertiaDecay, dt);
        Vec2 lo = minPosition();
        // Inertia may carry the content a little past an end (when bouncing), then it turns back.
        Vec2 limitLo = bounce_ ? lo - Vec2{kInertiaOverscroll, kInertiaOverscroll} : lo;
        Vec2 limitHi = bounce_ ? Vec2{kInertiaOverscroll, kInertiaOverscroll} : Vec2{};
        Vec2 bounded{std::clamp(next.x, limitLo.x, limitHi.x), std::clamp(next.y, limitLo.y, limitHi.y)};
        bool hitLimit = bounded != next;
        moveContainerTo(bounded);
        bool past = clampToRest(bounded) != bounded;
        if (hitLimit || velocity_.length() < kStopSpeed || (past && velocity_.length() < kStopSpeed * 10)) {
            inertial_ = false;
            autoScrolling_ = false;
            if (past) {
                startBounceBackIfNeeded();
            } else {
                fire(ScrollEvent::AutoScrollEnded);
            }
        }
        return;
    }
    autoElapsed_ += dt;
    float t = std::min(1.0f, autoElapsed_ / autoTime_);
    float k = autoAttenuated_ ? easeOut(t) : t;
    moveContainerTo(t >= 1 ? autoTarget_ : autoStart_ + (autoTarget_ - autoStart_) * k);
    if (t >= 1) {
        autoScrolling_ = false;
        bouncingBack_ = false;
        fire(ScrollEvent::AutoScrollEnded);
    }
}

void ScrollView::scrollToTop(float time, bool attenuated) {
    startAutoScroll({inner_->getPositionX(), minPosition().y}, time, attenuated);
}

void ScrollView::scrollToBottom(float time, bool attenuated) {
    startAutoScroll({inner_->getPositionX(), 0}, time, attenuated);
}

void ScrollView::scrollToLeft(float time, bool attenuated) {
    startAutoScroll({0, inner_->getPositionY()}, time, attenuated);
}

void ScrollView::scrollToRight(float time, bool attenuated) {
    startAutoScroll({minPosition().x, inner_->getPositionY()}, time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    float k = std::clamp(percent, 0.0f, 100.0f) / 100;
    startAutoScroll({inner_->getPositionX(), minPosition().y * (1 - k)}, time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    float k = std::clamp(percent, 0.0f, 100.0f) / 100;
    startAutoScroll({minPosition().x * k, inner_->getPositionY()}, time, attenuated);
}

void ScrollView::refreshScrollBar() {
    if (scrollBar_ == nullptr || inner_ == nullptr) {
        return;
    }
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    bool vertical = direction_ != Direction::Horizontal;
    float extent = vertical ? inner.height : inner.width;
    float window = vertical ? view.height : view.width;
    bool show = scrollBarEnabled_ && extent > window + 0.5f;
    scrollBar_->setVisible(show);
    if (!show) {
        return;
    }
    // The thumb's share of the track is the share of the content in view; its place follows the content.
    float length = std::max(16.0f, window * window / extent);
    float range = extent - window;
    float offset = vertical ? -inner_->getPositionY() : -inner_->getPositionX(); // 0 at the bottom/left
    float k = std::clamp(offset / range, 0.0f, 1.0f);
    if (vertical) {
        // The content's bottom in view puts the thumb at the bottom of the track.
        scrollBar_->layout({view.width - 6, (window - length) * k}, {4, length});
    } else {
        scrollBar_->layout({(window - length) * k, 2}, {length, 4});
    }
}

} // namespace engine
