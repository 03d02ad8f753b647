/*
 * Builds a fixed row of three column labels from one withdrawal and keeps a copy of the record
 * beside them.
 */
#include "features/records/RedeemWidget.h"

#include "engine/graphics/Label.h"
#include "features/records/RecordRules.h"
#include "features/records/RowLabel.h"

#include <ctime>

using records::RowFont;

RedeemWidget* RedeemWidget::create(const Redeem& redeem) {
    return create(redeem, static_cast<int64_t>(std::time(nullptr)));
}

RedeemWidget* RedeemWidget::create(const Redeem& redeem, int64_t now) {
    return engine::createObject<RedeemWidget>(redeem, now);
}

bool RedeemWidget::init(const Redeem& redeem, int64_t now) {
    if (!engine::Widget::init()) {
        return false;
    }
    redeem_ = redeem;
    setTouchEnabled(false); // rows show; the list takes the drags
    setContentSize({records::kRowWidth, records::kRowHeight});
    // The age is worked out once, from ctime and the now handed in, so the text does not move on
    // while the row stays on screen.
    time_ = records::createRowLabel(records::relativeTime(redeem.ctime, now), RowFont::Rounded,
                                    records::kLeftColumn);
    name_ = records::createRowLabel(redeem.username, RowFont::System, records::kMiddleColumn);
    amount_ = records::createRowLabel(redeem.amount, RowFont::System, records::kRightColumn);
    // Tested before the first addChild, so a row gets all three labels or none.
    if (time_ == nullptr || name_ == nullptr || amount_ == nullptr) {
        return false;
    }
    addChild(time_);
    addChild(name_);
    addChild(amount_);
    return true;
}
