/*
 * Keeps a vector of retained nodes in step with this node's children: showing hides the last entry
 * and appends a new one, dismissing drops the last entry and reveals the one beneath. init takes
 * the visible size first, because each shown node is placed at half the content size.
 */
#include "modal/Container.h"

#include "engine/core/Director.h"

#include <algorithm>

namespace kp {

Container* Container::create() {
    return engine::createObject<Container>();
}

bool Container::init() {
    if (!Node::init()) {
        return false;
    }
    auto& director = engine::Director::getInstance();
    engine::Size visible = director.getVisibleSize();
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(visible);
    setPosition(director.getVisibleOrigin() + engine::Vec2{visible.width * 0.5f, visible.height * 0.5f});
    return true;
}

void Container::_showNode(engine::Node* node) {
    if (node == nullptr) {
        return;
    }
    if (!subnodes_.empty()) {
        subnodes_.back()->setVisible(false);
    }
    subnodes_.emplace_back(node);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    addChild(node);
}

void Container::_dismiss() {
    if (subnodes_.empty()) {
        return;
    }
    // Moved out before pop_back, so this local reference keeps the node alive through
    // removeFromParent.
    engine::RefPtr<engine::Node> top = std::move(subnodes_.back());
    subnodes_.pop_back();
    top->removeFromParent();
    if (!subnodes_.empty()) {
        subnodes_.back()->setVisible(true);
    }
}

void Container::_dismiss(engine::Node* node) {
    if (node == nullptr) {
        return;
    }
    if (!subnodes_.empty() && subnodes_.back().get() == node) {
        _dismiss();
        return;
    }
    // The parent and the stack entry may hold the last counts; this one keeps the node alive until
    // the search and erase are done.
    engine::RefPtr<engine::Node> hold(node);
    node->removeFromParent();
    auto it = std::find_if(subnodes_.begin(), subnodes_.end(),
                           [node](const auto& entry) { return entry.get() == node; });
    if (it != subnodes_.end()) {
        subnodes_.erase(it);
    }
}

} // namespace kp
