/*
 * Keeps a set of node addresses that it never dereferences; entering twice changes nothing, and
 * neither does leaving without having entered.
 */
#include "scene/NodeAvailable.h"

NodeAvailable* NodeAvailable::getInstance() {
    static NodeAvailable* instance = new NodeAvailable();
    return instance;
}

NodeAvailable::NodeAvailable() {
    nodes_.max_load_factor(1.0f);
}

void NodeAvailable::enter(const engine::Node* node) {
    nodes_.insert(node);
}

void NodeAvailable::exit(const engine::Node* node) {
    nodes_.erase(node);
}

bool NodeAvailable::isAvilable(const engine::Node* node) const {
    return nodes_.count(node) != 0;
}
