// The modal stack of a scene: modal nodes are shown on top of each other, only the topmost visible,
// centred in the visible area. It sits above everything else in its scene (see ContainerScene).
#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Node.h"

#include <cstddef>
#include <vector>

namespace kp {

class Container : public engine::Node {
  public:
    static Container* create();
    bool init() override;

    // Hides the current top, then adds the node centred, on top. A null node is ignored.
    void showNode(engine::Node* node) { _showNode(node); }
    void _showNode(engine::Node* node);
    // Removes the top node and shows the one below it; nothing when the stack is empty.
    void dismiss() { _dismiss(); }
    void _dismiss();
    // The top node: as dismiss(). Any other node is removed from its parent (even when it is not in the
    // stack) and dropped from the stack; the visibility of the others stays as it is.
    void dismiss(engine::Node* node) { _dismiss(node); }
    void _dismiss(engine::Node* node);

    bool isShowing() const { return !subnodes_.empty(); }
    std::size_t getSubnodesCount() const { return subnodes_.size(); }
    // Bottom first; the last one is the top.
    engine::Node* getSubnode(std::size_t index) const { return subnodes_.at(index).get(); }

  private:
    // Each entry holds a count: a node that leaves its parent by other means (a window closing itself)
    // keeps its entry until it is dismissed, and that entry must never dangle.
    std::vector<engine::RefPtr<engine::Node>> subnodes_;
};

} // namespace kp
