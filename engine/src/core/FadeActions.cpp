/*
 * Fades a node's opacity from its value at the start to a fixed end value. The in and out variants
 * are the same action with the ends 255 and 0, and each reverses into the other with the same
 * duration.
 */
#include "engine/core/FadeActions.h"

#include "engine/core/Node.h"

#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createObject<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // From 100 to 200, t = 0.25 gives 125. Rounding below avoids the downward bias of a plain
    // cast, and the end value is set without arithmetic.
    float value = start_ + (static_cast<float>(end_) - start_) * t;
    target_->setOpacity(t >= 1 ? end_ : static_cast<uint8_t>(std::lround(value)));
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(duration_, end_);
}

FadeIn* FadeIn::create(float duration) {
    return createObject<FadeIn>(duration, uint8_t{255});
}
FadeIn* FadeIn::clone() const {
    return FadeIn::create(duration_);
}
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return createObject<FadeOut>(duration, uint8_t{0});
}
FadeOut* FadeOut::clone() const {
    return FadeOut::create(duration_);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

} // namespace engine
