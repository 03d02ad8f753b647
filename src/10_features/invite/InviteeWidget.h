// One row of the friends list: the day a friend joined with the player's code, the friend's name and
// the diamonds the player earned, in three columns of a 312 × 38 row.
#pragma once

#include "engine/ui/Widget.h"
#include "model/Invitee.h"

#include <string>

namespace engine {
class Label;
}

class InviteeWidget : public engine::Widget {
  public:
    static constexpr engine::Size kSize{312, 38};
    static constexpr float kFontSize = 12;

    static InviteeWidget* create(const Invitee& invitee);
    using engine::Widget::init;
    bool init(const Invitee& invitee);

    // The join time as the row shows it: up to 10 characters unchanged; a longer text keeps its first
    // 10 and then loses the characters at index 7 and at index 4 ("2026-12-24 10:00" → "20261224").
    // Characters are code points, so a text from outside never comes out as broken UTF-8.
    static std::string shownTime(const std::string& ctime);

    engine::Label* getTimeLabel() const { return time_; }
    engine::Label* getNameLabel() const { return name_; }
    engine::Label* getRewardLabel() const { return reward_; }

  private:
    engine::Label* time_ = nullptr; // children of this row
    engine::Label* name_ = nullptr;
    engine::Label* reward_ = nullptr;
};
