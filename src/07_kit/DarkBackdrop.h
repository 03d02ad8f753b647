// The dark vertical gradient behind the full-screen scenes (the armory, the shop, the invitations and
// the loading scene): (33, 33, 36) at the top to (61, 61, 69) at the bottom.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class GradientLayer;
}

namespace kp {

class DarkBackdrop {
  public:
    static constexpr const char* kName = "darkBackdrop";
    // A gradient layer of this size, its lower-left corner at its position (the caller places it at
    // the visible origin).
    static engine::GradientLayer* create(const engine::Size& size);
};

} // namespace kp
