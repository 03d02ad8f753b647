// A scroll view that lays its items out in a column (top to bottom) or a row (left to right), with a
// margin between them, and sizes its inner container to fit them. Rows of one size can instead be made
// as they come into view (setLazyRows), so that a list of thousands builds only the few it shows.
#pragma once

#include "engine/ui/ScrollView.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {

class ListView : public ScrollView {
  public:
    // Where an item sits across the list's direction.
    enum class Gravity { Start, Center, End };

    static ListView* create();

    void pushBackItem(Node* item);
    void insertItem(Node* item, std::size_t index);
    void removeItem(std::size_t index);
    void removeLastItem();
    void removeAllItems();
    Node* getItem(std::size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }
    const std::vector<RefPtr<Node>>& getItems() const { return items_; }
    // The index of an item, or -1.
    long getIndex(const Node* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity gravity);

    // Places the items and resizes the inner container; runs by itself after every change.
    void doLayout();

    // Replaces the items with `count` rows of `extent` points along the list (margins between them):
    // make(i) builds row i when it comes within a view's length of the visible part, and a row further
    // away than that is removed. getItems() then holds the rows built, in order. make may return null
    // (the row stays empty). count 0 ends the lazy mode.
    using RowMaker = std::function<Node*(std::size_t index)>;
    void setLazyRows(std::size_t count, float extent, RowMaker make);
    std::size_t getLazyRowCount() const { return lazyCount_; }

  protected:
    void onSizeChanged() override;
    void onScrollEvent(ScrollEvent event) override;

  private:
    void layoutLazyRows();
    void refreshLazyRows();

    std::vector<RefPtr<Node>> items_;
    std::size_t lazyCount_ = 0;
    float lazyExtent_ = 0;
    RowMaker lazyMake_;
    std::map<std::size_t, RefPtr<Node>> lazyRows_; // the rows built, by index
    float margin_ = 0;
    Gravity gravity_ = Gravity::Start;
};

} // namespace engine
