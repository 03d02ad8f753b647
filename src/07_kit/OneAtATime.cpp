#include "kit/OneAtATime.h"

namespace kp {

OneAtATime::Ticket OneAtATime::begin() {
    if (*busy_) {
        return nullptr;
    }
    *busy_ = true;
    // The ticket points at the flag without owning it; its deleter opens the way again (also after the
    // screen has gone: the flag lives as long as a ticket does).
    return Ticket(static_cast<void*>(busy_.get()), [busy = busy_](void*) { *busy = false; });
}

} // namespace kp
