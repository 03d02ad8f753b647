// Clips its subtree to its own rectangle: before the subtree it submits a clip-begin command with
// the rectangle whose origin is its lower-left corner (position − anchor × content size) converted
// by its parent to world space and whose size is its content size (its own scale is not applied);
// after the subtree, a clip-end command. The two commands are members, re-filled every frame.
#pragma once

#include "engine/core/Node.h"
#include "engine/render/RenderCommand.h"

namespace engine {

class ClipNode : public Node {
  public:
    static ClipNode* create();
    bool init() override;

    // The world rectangle the next frame clips to, given the parent's node-to-world transform.
    Rect clipRectInWorld(const AffineTransform& parentToWorld) const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

  private:
    RenderCommand begin_{ClipBeginCommand{}};
    RenderCommand end_{ClipEndCommand{}};
};

} // namespace engine
