#include "engine/core/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) {
    return createObject<CallFunc>(std::move(fn), nullptr);
}

CallFunc* CallFunc::createWithNode(std::function<void(Node*)> fn) {
    return createObject<CallFunc>(nullptr, std::move(fn));
}

bool CallFunc::init(std::function<void()> fn, std::function<void(Node*)> withNode) {
    fn_ = std::move(fn);
    withNode_ = std::move(withNode);
    return true;
}

void CallFunc::update(float t) {
    (void)t;
    if (done_ || target_ == nullptr) {
        return;
    }
    done_ = true; // once per run, even if a composite calls update again
    Node* node = target_;
    if (fn_) {
        auto fn = fn_; // the call may drop this action
        fn();
    } else if (withNode_) {
        auto fn = withNode_;
        fn(node);
    }
}

CallFunc* CallFunc::clone() const {
    return createObject<CallFunc>(fn_, withNode_);
}

CallFunc* CallFunc::reverse() const {
    return clone();
}

} // namespace engine
