// A scroll view that lays its items out in a column (top to bottom) or a row (left to right), with a
// margin between them, and sizes its inner container to fit them.
#pragma once

#include "engine/ui/ScrollView.h"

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

  protected:
    void onSizeChanged() override;

  private:
    std::vector<RefPtr<Node>> items_;
    float margin_ = 0;
    Gravity gravity_ = Gravity::Start;
};

} // namespace engine
