/*
 * Stacks items in the scroll view's inner container, top to bottom or left to right. items_ holds
 * a counted reference to each item, and its order is the display order. A change to the items, the
 * margin, the gravity or the view's size ends in doLayout, which works out the container's size
 * and the item positions afresh.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine {

ListView* ListView::create() {
    return createObject<ListView>();
}

void ListView::pushBackItem(Node* item) {
    insertItem(item, items_.size());
}

void ListView::insertItem(Node* item, std::size_t index) {
    if (item == nullptr) {
        return;
    }
    // An index past the end appends, which also keeps the insert iterator valid.
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<long>(index), RefPtr<Node>(item));
    getInnerContainer()->addChild(item);
    doLayout();
}

void ListView::removeItem(std::size_t index) {
    if (index >= items_.size()) {
        return;
    }
    // Holds a reference across the erase, which drops the list's own, so the item is still alive
    // for removeFromParent.
    RefPtr<Node> item = items_[index];
    items_.erase(items_.begin() + static_cast<long>(index));
    item->removeFromParent();
    doLayout();
}

void ListView::removeLastItem() {
    if (!items_.empty()) {
        removeItem(items_.size() - 1);
    }
}

void ListView::removeAllItems() {
    for (auto& item : items_) {
        item->removeFromParent();
    }
    items_.clear();
    doLayout();
}

long ListView::getIndex(const Node* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() == item) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    doLayout();
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    doLayout();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    doLayout();
}

void ListView::doLayout() {
    if (getInnerContainer() == nullptr) {
        return;
    }
    const bool vertical = getDirection() != Direction::Horizontal;
    // Length of the items along the list, margins between them.
    float total = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Rect box = items_[i]->getBoundingBox();
        total += (vertical ? box.size.height : box.size.width) + (i > 0 ? margin_ : 0);
    }
    const Size& view = getContentSize();
    // The container never gets smaller than the view, so its size is read back before placing.
    // With items 30 and 50 high, a margin of 10 and a view 200 high, total is 90 but the column
    // starts at 200, giving box bottoms at 170 and 110.
    setInnerContainerSize(vertical ? Size{view.width, total} : Size{total, view.height});
    const Size inner = getInnerContainerSize();
    // Walk from the top (or the left), placing each item's box, then its anchor inside the box.
    float cursor = vertical ? inner.height : 0;
    for (auto& item : items_) {
        Size box = item->getBoundingBox().size;
        Vec2 anchorOffset{item->getAnchorPoint().x * box.width, item->getAnchorPoint().y * box.height};
        // Room left beside the item across the list; gravity puts none, half or all of it before
        // the item.
        float across = vertical ? inner.width - box.width : inner.height - box.height;
        float cross = gravity_ == Gravity::Start ? 0 : gravity_ == Gravity::Center ? across / 2 : across;
        if (vertical) {
            cursor -= box.height;
            // Start = left for a column.
            item->setPosition(cross + anchorOffset.x, cursor + anchorOffset.y);
            cursor -= margin_;
        } else {
            // Start = top for a row.
            item->setPosition(cursor + anchorOffset.x, inner.height - box.height - cross + anchorOffset.y);
            cursor += box.width + margin_;
        }
    }
}

} // namespace engine
