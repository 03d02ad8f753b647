// Horizontal pages the size of the view. A swipe longer than a quarter of the page (or a quick flick)
// turns to the neighbouring page; anything shorter snaps back. No scroll bar; an optional row of dots
// shows the current page.
#pragma once

#include "engine/ui/ScrollView.h"

#include <functional>
#include <vector>

namespace engine {

class PageIndicator;

class PageView : public ScrollView {
  public:
    using PageTurnCallback = std::function<void(PageView* sender, std::size_t page)>;

    static PageView* create();
    bool init() override;

    // A page gets the view's size and the next slot to the right.
    void addPage(Widget* page);
    void removeAllPages();
    std::size_t getPageCount() const { return pages_.size(); }
    Widget* getPage(std::size_t index) const { return index < pages_.size() ? pages_[index] : nullptr; }

    std::size_t getCurrentPageIndex() const { return current_; }
    // Animated turn; ends with AutoScrollEnded and the page-turn callback.
    void scrollToPage(std::size_t index, float time = 0.3f);
    // Immediate.
    void setCurrentPageIndex(std::size_t index);

    void setPageTurnCallback(PageTurnCallback callback) { pageTurn_ = std::move(callback); }

    // The indicator: off until enabled; its position is in the view's space.
    void setIndicatorEnabled(bool on);
    PageIndicator* getIndicator() const { return indicator_; }
    void setIndicatorPosition(const Vec2& position);
    void setIndicatorIndexNodesScale(float scale);
    void setIndicatorIndexNodesColor(const Color3B& color);
    void setIndicatorSelectedIndexColor(const Color3B& color);
    void setIndicatorSpaceBetweenIndexNodes(float spacing);

  protected:
    void onDragReleased(Vec2 velocity) override;
    void onScrollEvent(ScrollEvent event) override;
    void onSizeChanged() override;

  private:
    void layoutPages();
    void setCurrent(std::size_t index);

    std::vector<Widget*> pages_; // children of the inner container
    std::size_t current_ = 0;
    std::size_t pendingTurn_ = 0;
    bool turning_ = false;
    PageIndicator* indicator_ = nullptr;
    PageTurnCallback pageTurn_;
};

} // namespace engine
