/*
 * Lays out one invitee as three centred labels on a fixed-size row. init shortens the join time
 * through shownTime, makes the labels and then places and styles them together.
 */
#include "features/invite/InviteeWidget.h"

#include "engine/graphics/Label.h"
#include "engine/ui/Utf8Text.h"
#include "kit/Style.h"

InviteeWidget* InviteeWidget::create(const Invitee& invitee) {
    return engine::createObject<InviteeWidget>(invitee);
}

std::string InviteeWidget::shownTime(const std::string& ctime) {
    if (engine::utf8::codePointCount(ctime) <= 10) {
        return ctime;
    }
    // prefixBytes turns a count of code points into a byte offset, which substr and erase need.
    std::string text = ctime.substr(0, engine::utf8::prefixBytes(ctime, 10));
    // Index 7 goes before 4, as removing the earlier character first would shift the later one:
    // "2026-12-24" becomes "2026-1224", then "20261224".
    for (std::size_t index : {7, 4}) {
        const std::size_t from = engine::utf8::prefixBytes(text, index);
        text.erase(from, engine::utf8::prefixBytes(text, index + 1) - from);
    }
    return text;
}

bool InviteeWidget::init(const Invitee& invitee) {
    if (!engine::Widget::init()) {
        return false;
    }
    // The row only shows: drags on it go to the list that holds it.
    setTouchEnabled(false);
    setContentSize(kSize);
    time_ = engine::Label::createWithTtf(shownTime(invitee.ctime), kp::style::kRoundedFont, kFontSize);
    name_ = engine::Label::createWithSystemFont(invitee.name, kp::style::kSystemFont, kFontSize);
    reward_ =
        engine::Label::createWithTtf(std::to_string(invitee.diamond), kp::style::kRoundedFont, kFontSize);
    if (time_ == nullptr || name_ == nullptr || reward_ == nullptr) {
        return false;
    }
    // The columns are centred at 51, 156 and 312 - 51 = 261, so the outer two mirror each other
    // about the middle.
    const float y = kSize.height / 2;
    time_->setPosition(51, y);
    name_->setPosition(156, y);
    reward_->setPosition(kSize.width - 51, y);
    for (engine::Label* label : {time_, name_, reward_}) {
        label->setAnchorPoint({0.5f, 0.5f});
        label->setTextColor(kp::style::kListRowText);
        addChild(label);
    }
    return true;
}
