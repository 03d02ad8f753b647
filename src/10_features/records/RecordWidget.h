// One row of the gift-record window (312 × 38): the order's shortened time, what was ordered
// (currency, price and card name) and its state, a text or an icon or nothing.
#pragma once

#include "engine/ui/Widget.h"
#include "features/records/RecordRules.h"
#include "model/Record.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

class RecordWidget : public engine::Widget {
  public:
    static RecordWidget* create(const Record& record);
    using engine::Widget::init;
    bool init(const Record& record);

    const Record& getRecord() const { return record_; }
    records::StatusDisplay getStatusDisplay() const { return display_; }
    engine::Label* getTimeLabel() const { return time_; }
    engine::Label* getItemLabel() const { return item_; }
    engine::Label* getStatusLabel() const { return statusLabel_; }
    engine::Sprite* getSuccessIcon() const { return success_; }
    engine::Sprite* getFailureIcon() const { return failure_; }

  private:
    Record record_;
    records::StatusDisplay display_ = records::StatusDisplay::Nothing;
    engine::Label* time_ = nullptr; // children of this row
    engine::Label* item_ = nullptr;
    engine::Label* statusLabel_ = nullptr;
    engine::Sprite* success_ = nullptr;
    engine::Sprite* failure_ = nullptr;
};
