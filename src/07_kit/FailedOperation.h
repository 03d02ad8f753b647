// What every screen does when a server call or an advertisement fails: the toast "Error, please try
// again." over the screen, and the controls it disabled while waiting enabled again.
#pragma once

#include "engine/base/Ref.h"

#include <initializer_list>
#include <vector>

namespace engine {
class Node;
class Widget;
} // namespace engine

namespace kp {

class Alert;

// Enables each control again (null entries are skipped), then shows the toast over `parent` (nothing
// when it is null). Returns the toast, or null.
Alert* showFailedOperation(engine::Node* parent, std::initializer_list<engine::Widget*> reenable = {});

// Disables controls while an operation is out and enables them again, once, when it ends (on success
// or through showFailedOperation). Holds each control, so a late answer never touches a freed one.
class DisabledWhileBusy {
  public:
    DisabledWhileBusy() = default;
    explicit DisabledWhileBusy(std::initializer_list<engine::Widget*> controls);

    // Enables the controls again (only the first call does anything).
    void release();
    // release(), then the failed-operation toast over `parent`.
    Alert* fail(engine::Node* parent);

  private:
    std::vector<engine::RefPtr<engine::Widget>> controls_;
};

} // namespace kp
