/*
 * Clips its children to the node's box by submitting a begin command before the normal visit and
 * an end command after it. Both commands are members that are refilled on each visit.
 */
#include "engine/graphics/ClipNode.h"

#include "engine/render/CommandQueue.h"
#include "engine/render/Renderer.h"

namespace engine {

ClipNode* ClipNode::create() {
    return createObject<ClipNode>();
}

bool ClipNode::init() {
    return Node::init();
}

Rect ClipNode::clipRectInWorld(const AffineTransform& parentToWorld) const {
    const Size& size = getContentSize();
    // The position marks the anchor point, so position (100, 50), size 40 by 20 and a centred
    // anchor give the corner (80, 40).
    Vec2 lowerLeft = getPosition() - Vec2(getAnchorPoint().x * size.width, getAnchorPoint().y * size.height);
    return {parentToWorld.apply(lowerLeft), size};
}

void ClipNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) {
        return;
    }
    auto& begin = std::get<ClipBeginCommand>(begin_);
    begin.worldRect = clipRectInWorld(parentToWorld);
    begin.globalZ = getGlobalZOrder();
    std::get<ClipEndCommand>(end_).globalZ = getGlobalZOrder();
    submitRetainedTo(renderer, begin_);
    Node::visit(renderer, parentToWorld);
    submitRetainedTo(renderer, end_);
}

} // namespace engine
