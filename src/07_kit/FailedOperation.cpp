/*
 * Shows the failure toast and gives the controls back, either from a list passed at the time of
 * failure or from the controls a DisabledWhileBusy has held since it disabled them.
 */
#include "kit/FailedOperation.h"

#include "engine/ui/Widget.h"
#include "kit/Alert.h"
#include "kit/Style.h"

namespace kp {

Alert* showFailedOperation(engine::Node* parent, std::initializer_list<engine::Widget*> reenable) {
    for (engine::Widget* control : reenable) {
        if (control != nullptr) {
            control->setEnabled(true);
        }
    }
    return Alert::alert(style::kFailedOperationText, parent);
}

DisabledWhileBusy::DisabledWhileBusy(std::initializer_list<engine::Widget*> controls) {
    for (engine::Widget* control : controls) {
        if (control != nullptr) {
            control->setEnabled(false);
            // Null entries are never stored, so release() can use each one unchecked.
            controls_.emplace_back(control);
        }
    }
}

void DisabledWhileBusy::release() {
    for (auto& control : controls_) {
        control->setEnabled(true);
    }
    // The emptied list makes a second release do nothing, so it cannot enable a control that
    // another operation has disabled since.
    controls_.clear();
}

Alert* DisabledWhileBusy::fail(engine::Node* parent) {
    release();
    return Alert::alert(style::kFailedOperationText, parent);
}

} // namespace kp
