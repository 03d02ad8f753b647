/*
 * Turns a horizontal scroll view into pages that each fill the view. A release picks a target in
 * onDragReleased, scrollToPage starts the animation, and onScrollEvent makes the page current when
 * it ends; setCurrentPageIndex jumps there directly. Both paths end in setCurrent, which keeps
 * current_, the optional indicator and the page-turn callback in step.
 */
#include "engine/ui/PageView.h"

#include "engine/ui/PageIndicator.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kTurnShare = 0.25f; // of the page width
constexpr float kFlickSpeed = 600;  // points per second
constexpr float kSnapTime = 0.3f;
} // namespace

PageView* PageView::create() {
    return createObject<PageView>();
}

bool PageView::init() {
    if (!ScrollView::init()) {
        return false;
    }
    setDirection(Direction::Horizontal);
    setScrollBarEnabled(false);
    setInertiaScrollEnabled(false);
    setBounceEnabled(true);
    return true;
}

void PageView::addPage(Widget* page) {
    if (page == nullptr) {
        return;
    }
    pages_.push_back(page);
    getInnerContainer()->addChild(page);
    layoutPages();
}

void PageView::removeAllPages() {
    for (Widget* page : pages_) {
        page->removeFromParent();
    }
    pages_.clear();
    // Reset directly, so no page-turn callback runs for it.
    current_ = 0;
    layoutPages();
}

void PageView::onSizeChanged() {
    ScrollView::onSizeChanged();
    layoutPages();
}

void PageView::layoutPages() {
    const Size& view = getContentSize();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->setAnchorPoint({0, 0});
        pages_[i]->setContentSize(view);
        pages_[i]->setPosition(view.width * static_cast<float>(i), 0);
    }
    setInnerContainerSize(
        {view.width * static_cast<float>(std::max<std::size_t>(pages_.size(), 1)), view.height});
    if (indicator_ != nullptr) {
        indicator_->setPageCount(pages_.size());
    }
    if (!pages_.empty()) {
        // Puts the container back on the current page, since its offset depends on the width: page
        // index 2 moves from -600 to -800 when the view widens from 300 to 400.
        setCurrentPageIndex(std::min(current_, pages_.size() - 1));
    }
}

void PageView::setCurrent(std::size_t index) {
    bool changed = index != current_;
    current_ = index;
    if (indicator_ != nullptr) {
        indicator_->setSelectedIndex(index);
    }
    if (changed && pageTurn_) {
        // The callback may release this view or replace pageTurn_, so the view is held and a copy
        // is called.
        RefPtr<PageView> hold(this);
        auto callback = pageTurn_;
        callback(this, index);
    }
}

void PageView::setCurrentPageIndex(std::size_t index) {
    if (pages_.empty()) {
        return;
    }
    index = std::min(index, pages_.size() - 1);
    setInnerContainerPosition({-getContentSize().width * static_cast<float>(index), 0});
    setCurrent(index);
}

void PageView::scrollToPage(std::size_t index, float time) {
    if (pages_.empty()) {
        return;
    }
    index = std::min(index, pages_.size() - 1);
    // Both fields are set before the scroll starts, because a time of zero or less fires
    // AutoScrollEnded inside startAutoScroll.
    pendingTurn_ = index;
    turning_ = true; // the page counts as turned once the content arrives
    startAutoScroll({-getContentSize().width * static_cast<float>(index), 0}, time, true);
}

void PageView::onScrollEvent(ScrollEvent event) {
    if (event == ScrollEvent::AutoScrollEnded && turning_) {
        // Cleared first, so a page-turn callback that calls scrollToPage can set it again.
        turning_ = false;
        setCurrent(pendingTurn_);
    }
}

void PageView::onDragReleased(Vec2 velocity) {
    if (pages_.empty()) {
        ScrollView::onDragReleased(velocity);
        return;
    }
    const float width = getContentSize().width;
    float moved = getInnerContainerPosition().x - dragStartPosition().x; // negative: towards later pages
    std::size_t target = current_;
    // On a view 320 wide, a slow drag of -100 passes the 80-point share and goes to the next page,
    // while one of -50 returns to the current page unless the flick is fast enough. One release
    // moves by at most one page.
    if ((moved < -width * kTurnShare || velocity.x < -kFlickSpeed) && current_ + 1 < pages_.size()) {
        target = current_ + 1;
    } else if ((moved > width * kTurnShare || velocity.x > kFlickSpeed) && current_ > 0) {
        target = current_ - 1;
    }
    scrollToPage(target, kSnapTime);
}

void PageView::setIndicatorEnabled(bool on) {
    if (on && indicator_ == nullptr) {
        indicator_ = PageIndicator::create();
        // A child of the view, not of the inner container, so it stays put while the pages move;
        // 2000 puts it above the scroll bar.
        addChild(indicator_, 2000);
        indicator_->setPageCount(pages_.size());
        indicator_->setSelectedIndex(current_);
        indicator_->setPosition(getContentSize().width / 2, 20);
    } else if (!on && indicator_ != nullptr) {
        indicator_->removeFromParent();
        indicator_ = nullptr;
    }
}

void PageView::setIndicatorPosition(const Vec2& position) {
    // Makes sure indicator_ exists, so setting a property also shows the indicator.
    setIndicatorEnabled(true);
    indicator_->setPosition(position);
}

void PageView::setIndicatorIndexNodesScale(float scale) {
    setIndicatorEnabled(true);
    indicator_->setDotScale(scale);
}

void PageView::setIndicatorIndexNodesColor(const Color3B& color) {
    setIndicatorEnabled(true);
    indicator_->setDotColor(color);
}

void PageView::setIndicatorSelectedIndexColor(const Color3B& color) {
    setIndicatorEnabled(true);
    indicator_->setSelectedDotColor(color);
}

void PageView::setIndicatorSpaceBetweenIndexNodes(float spacing) {
    setIndicatorEnabled(true);
    indicator_->setSpacing(spacing);
}

} // namespace engine
