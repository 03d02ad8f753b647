// The row of dots under a page view: one per page, the current page's dot in its own colour.
#pragma once

#include "engine/core/Node.h"

#include <vector>

namespace engine {

class Sprite;

class PageIndicator : public Node {
  public:
    static PageIndicator* create();
    bool init() override;

    void setPageCount(std::size_t count);
    std::size_t getPageCount() const { return dots_.size(); }
    void setSelectedIndex(std::size_t index);
    std::size_t getSelectedIndex() const { return selected_; }

    void setDotScale(float scale);
    void setDotColor(const Color3B& color);
    void setSelectedDotColor(const Color3B& color);
    void setSpacing(float spacing);
    const Color3B& getDotColor() const { return dotColor_; }
    const Color3B& getSelectedDotColor() const { return selectedColor_; }
    // The dots, left to right, for tests and custom styling.
    const std::vector<Sprite*>& getDots() const { return dots_; }

  private:
    void relayout();

    std::vector<Sprite*> dots_; // children
    std::size_t selected_ = 0;
    float scale_ = 1;
    float spacing_ = 8;
    Color3B dotColor_{150, 150, 150};
    Color3B selectedColor_{255, 255, 255};
};

} // namespace engine
