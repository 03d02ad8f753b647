/*
 * Builds one order row out of the shared row labels and two state icons. init first reduces the
 * order's status to a StatusDisplay, and that single value decides both the status text and which
 * state node is visible. The label and both icons exist in each row, so the getters give non-null
 * nodes once init has succeeded; at most one of the three is visible.
 */
#include "features/records/RecordWidget.h"

#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "features/records/RowLabel.h"

using records::RowFont;
using records::StatusDisplay;

RecordWidget* RecordWidget::create(const Record& record) {
    return engine::createObject<RecordWidget>(record);
}

namespace {

// An 18 × 18 state icon at the right column, hidden unless it is the one shown.
engine::Sprite* stateIcon(const char* image, bool shown) {
    // A null from here makes init fail, even when the missing icon would have been hidden.
    engine::Sprite* icon = engine::Sprite::createFromFile(image);
    if (icon == nullptr) {
        return nullptr;
    }
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setContentSize({18, 18});
    icon->setPosition(records::kRightColumn, records::kRowHeight / 2);
    icon->setVisible(shown);
    return icon;
}

} // namespace

bool RecordWidget::init(const Record& record) {
    if (!engine::Widget::init()) {
        return false;
    }
    record_ = record;
    // Set before the nodes are made, since the status text and both icons are derived from it.
    display_ = records::statusDisplay(record.status);
    setTouchEnabled(false); // rows show; the list takes the drags
    setContentSize({records::kRowWidth, records::kRowHeight});

    time_ = records::createRowLabel(records::shortOrderTime(record.ctime), RowFont::Rounded,
                                    records::kLeftColumn);
    // Currency and price are joined without a space: "$", "5" and "Card" read "$5 Card".
    item_ = records::createRowLabel(record.currency + record.price + " " + record.name, RowFont::System,
                                    records::kMiddleColumn);
    statusLabel_ =
        records::createRowLabel(records::statusText(display_), RowFont::Rounded, records::kRightColumn);
    success_ = stateIcon("record_success.png", display_ == StatusDisplay::Success);
    failure_ = stateIcon("record_failure.png", display_ == StatusDisplay::Failure);
    if (time_ == nullptr || item_ == nullptr || statusLabel_ == nullptr || success_ == nullptr ||
        failure_ == nullptr) {
        return false;
    }
    // For Success, Failure and Nothing the label holds "" and is hidden as well; Nothing leaves
    // the right column blank.
    statusLabel_->setVisible(display_ == StatusDisplay::Processing || display_ == StatusDisplay::Pending);
    // The casts give the braced list one element type; labels and sprites mixed would not compile.
    for (engine::Node* child : {static_cast<engine::Node*>(time_), static_cast<engine::Node*>(item_),
                                static_cast<engine::Node*>(statusLabel_),
                                static_cast<engine::Node*>(success_), static_cast<engine::Node*>(failure_)}) {
        addChild(child);
    }
    return true;
}
