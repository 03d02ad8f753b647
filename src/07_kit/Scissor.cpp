/*
 * Creates a clipping node and centres its anchor once the base init has succeeded.
 */
#include "kit/Scissor.h"

namespace kp {

Scissor* Scissor::create() {
    return engine::createObject<Scissor>();
}

bool Scissor::init() {
    if (!ClipNode::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

} // namespace kp
