// A node that clips its children to its own rectangle. The engine's clipping node does the work: two
// render commands that it owns and re-fills each frame bracket the subtree, so nothing is allocated
// per frame. Anchored at its centre.
#pragma once

#include "engine/graphics/ClipNode.h"

namespace kp {

class Scissor : public engine::ClipNode {
  public:
    static Scissor* create();
    bool init() override;
};

} // namespace kp
