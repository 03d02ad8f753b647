// One region of the shop's drop-down list (190 × 36): the text box image with the region's name. The
// shop makes it touchable when it lists it and attaches what a tap does.
#pragma once

#include "engine/ui/Widget.h"
#include "model/Area.h"

namespace engine {
class Label;
}

class AreaWidget : public engine::Widget {
  public:
    static constexpr engine::Size kSize{190, 36};
    static constexpr const char* kName = "areaWidget";

    static AreaWidget* create(const Area& area);
    using engine::Widget::init;
    bool init(const Area& area);

    Area getArea() const { return area_; }
    engine::Label* getNameLabel() const { return label_; }

  private:
    Area area_;
    engine::Label* label_ = nullptr; // a child of this widget
};
