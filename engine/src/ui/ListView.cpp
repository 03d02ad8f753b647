/*
 * Lines up items in a column or row inside the scroll view's inner container, in one of two modes.
 * Ordinary items are all placed by doLayout, which runs after a change of items, margin, gravity
 * or size. With lazy rows, doLayout hands over to layoutLazyRows, and container moves reach
 * refreshLazyRows through onScrollEvent, which builds and drops rows around the view. In that mode
 * items_ is refilled from lazyRows_ and holds just the rows that exist at the moment.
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
    // An index past the end appends.
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<long>(index), RefPtr<Node>(item));
    getInnerContainer()->addChild(item);
    doLayout();
}

void ListView::removeItem(std::size_t index) {
    if (index >= items_.size()) {
        return;
    }
    // Keeps the item alive after the erase, until it has left its parent.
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
    lazyRows_.clear();
    // doLayout picks the lazy mode by this count, so it must be zero before the call below.
    lazyCount_ = 0;
    lazyMake_ = nullptr;
    doLayout();
}

// Each row must take up the same extent along the list, since its place is worked out from its
// index alone. A zero count, an empty maker or an extent of zero or less leaves the list empty.
void ListView::setLazyRows(std::size_t count, float extent, RowMaker make) {
    removeAllItems();
    if (count == 0 || !make || extent <= 0) {
        return;
    }
    lazyCount_ = count;
    lazyExtent_ = extent;
    lazyMake_ = std::move(make);
    doLayout();
}

void ListView::onScrollEvent(ScrollEvent event) {
    if (event == ScrollEvent::ContainerMoved && lazyCount_ > 0) {
        refreshLazyRows();
    }
}

void ListView::layoutLazyRows() {
    for (auto& [index, row] : lazyRows_) {
        row->removeFromParent(); // placed again for the new size or margin
    }
    lazyRows_.clear();
    items_.clear();
    const bool vertical = getDirection() != Direction::Horizontal;
    const float step = lazyExtent_ + margin_;
    // There is one margin fewer than rows: 10 rows of 50 with margin 10 take 10 * 60 - 10 = 590.
    const float total = static_cast<float>(lazyCount_) * step - margin_;
    const Size& view = getContentSize();
    setInnerContainerSize(vertical ? Size{view.width, total} : Size{total, view.height});
    // Needed here because setInnerContainerSize moves the container without firing ContainerMoved.
    refreshLazyRows();
}

void ListView::refreshLazyRows() {
    const bool vertical = getDirection() != Direction::Horizontal;
    const Size view = getContentSize();
    // Read back rather than computed, as the scroll view enlarges the container to at least the
    // view's size.
    const Size inner = getInnerContainerSize();
    const Vec2 at = getInnerContainerPosition();
    const float step = lazyExtent_ + margin_;
    const float length = vertical ? view.height : view.width;
    // How far the visible part starts from the list's first row, and the rows within a view of it.
    const float offset = vertical ? inner.height + at.y - view.height : -at.x;
    // With a view of 300, a step of 60 and an offset of 600, from is 5 and to is 20, so rows 5 to
    // 20 are kept. Negative values are raised to zero before the cast to an unsigned type.
    const float from = std::max(0.0f, (offset - length) / step);
    const float to = std::max(0.0f, (offset + 2 * length) / step);
    const std::size_t first = std::min(lazyCount_, static_cast<std::size_t>(from));
    const std::size_t last = std::min(lazyCount_, static_cast<std::size_t>(to) + 1); // one past
    bool changed = false;
    for (auto it = lazyRows_.begin(); it != lazyRows_.end();) {
        if (it->first < first || it->first >= last) {
            it->second->removeFromParent();
            it = lazyRows_.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    for (std::size_t i = first; i < last; ++i) {
        if (lazyRows_.count(i) != 0) {
            continue;
        }
        RefPtr<Node> row(lazyMake_(i));
        // A null row is not recorded, so the maker is asked for it again on the next refresh.
        if (!row) {
            continue;
        }
        const Size box = row->getBoundingBox().size;
        const Vec2 anchorOffset{row->getAnchorPoint().x * box.width, row->getAnchorPoint().y * box.height};
        const float start = static_cast<float>(i) * step;
        const float across = vertical ? inner.width - box.width : inner.height - box.height;
        const float cross = gravity_ == Gravity::Start    ? 0
                            : gravity_ == Gravity::Center ? across / 2
                                                          : across;
        if (vertical) {
            // y grows upwards, so rows count down from the container's top. In a container 5990
            // high with a step of 60, row 2 with height 50 and a middle anchor lands at 5990 - 120
            // - 50 + 25 = 5845.
            row->setPosition(cross + anchorOffset.x, inner.height - start - box.height + anchorOffset.y);
        } else {
            row->setPosition(start + anchorOffset.x, inner.height - box.height - cross + anchorOffset.y);
        }
        getInnerContainer()->addChild(row.get());
        lazyRows_.emplace(i, row);
        changed = true;
    }
    if (changed) {
        items_.clear();
        for (auto& [index, row] : lazyRows_) {
            items_.push_back(row);
        }
    }
}

// Returns -1 for a node not in the list. With lazy rows the result is a position among the built
// rows, not the number given to the maker.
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
    // The base class fits the container to the new view first, and the items are then placed in
    // it.
    ScrollView::onSizeChanged();
    doLayout();
}

void ListView::doLayout() {
    // A size change can arrive before ScrollView::init has made the container.
    if (getInnerContainer() == nullptr) {
        return;
    }
    if (lazyCount_ > 0) {
        layoutLazyRows();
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
    setInnerContainerSize(vertical ? Size{view.width, total} : Size{total, view.height});
    const Size inner = getInnerContainerSize();
    // Walk from the top (or the left), placing each item's box, then its anchor inside the box.
    float cursor = vertical ? inner.height : 0;
    for (auto& item : items_) {
        Size box = item->getBoundingBox().size;
        Vec2 anchorOffset{item->getAnchorPoint().x * box.width, item->getAnchorPoint().y * box.height};
        float across = vertical ? inner.width - box.width : inner.height - box.height;
        float cross = gravity_ == Gravity::Start ? 0 : gravity_ == Gravity::Center ? across / 2 : across;
        if (vertical) {
            // In a container 300 high with items of 50 and margin 10, the first item's bottom is
            // at 250 and the second's at 190.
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
