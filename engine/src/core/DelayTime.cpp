/*
 * Makes actions that wait for a duration; a wait is the same backwards, so reverse builds an equal
 * copy.
 */
#include "engine/core/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return createObject<DelayTime>(duration);
}
DelayTime* DelayTime::clone() const {
    return DelayTime::create(duration_);
}
DelayTime* DelayTime::reverse() const {
    return DelayTime::create(duration_);
}

} // namespace engine
