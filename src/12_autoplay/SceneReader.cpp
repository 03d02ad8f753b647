/*
 * Searches the node tree of the running scene and judges whether a node can be seen or tapped. The
 * searches all go through walk(), which visits a parent before its children and siblings in child
 * order, so the first match is the earliest in that order. The finders that return one node differ
 * only in the predicate they give first(). Nodes are returned as plain pointers into the live tree
 * and are not kept alive.
 */
#include "autoplay/SceneReader.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace autoplay {

namespace {

// Visits `node` and, while `visit` answers true, its subtree. A copy of each child list: a visit may
// not change the tree, but be safe against it.
bool walk(engine::Node* node, const std::function<bool(engine::Node*)>& visit) {
    // True means "carry on", so a null child does not end the search among its siblings, and a
    // null root simply yields no match.
    if (node == nullptr) {
        return true;
    }
    if (!visit(node)) {
        return false;
    }
    const std::vector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) {
        // A false answer climbs through every level of the recursion, ending the whole walk and
        // not just this branch.
        if (!walk(child, visit)) {
            return false;
        }
    }
    return true;
}

// A null start widens the search to the whole scene. A caller that passes on the result of a
// failed find therefore searches everything, not nothing.
engine::Node* orRoot(engine::Node* from) {
    return from != nullptr ? from : SceneReader::root();
}

} // namespace

engine::Node* SceneReader::root() {
    return engine::Director::getInstance().getRunningScene();
}

engine::Node* SceneReader::first(const Match& match, engine::Node* from) {
    engine::Node* found = nullptr;
    walk(orRoot(from), [&](engine::Node* n) {
        if (match(n)) {
            found = n;
            return false;
        }
        return true;
    });
    return found;
}

std::vector<engine::Node*> SceneReader::findAll(const Match& match, engine::Node* from) {
    std::vector<engine::Node*> found;
    walk(orRoot(from), [&](engine::Node* n) {
        if (match(n)) {
            found.push_back(n);
        }
        return true;
    });
    return found;
}

engine::Node* SceneReader::find(const std::string& name, engine::Node* from) {
    return first([&](engine::Node* n) { return n->getName() == name; }, from);
}

engine::Node* SceneReader::findShown(const std::string& name, engine::Node* from) {
    // The shown test is part of the match, so a hidden node does not mask a visible one of the
    // same name further on.
    return first([&](engine::Node* n) { return n->getName() == name && isShown(n); }, from);
}

engine::Node* SceneReader::findByTag(int tag, engine::Node* from) {
    return first([&](engine::Node* n) { return n->getTag() == tag; }, from);
}

engine::Node* SceneReader::findByText(const std::string& text, engine::Node* from) {
    return first(
        [&](engine::Node* n) {
            if (auto* label = dynamic_cast<engine::Label*>(n)) {
                return label->getString() == text;
            }
            if (auto* button = dynamic_cast<engine::Button*>(n)) {
                // The title renderer is checked before the text is read, so a button without one
                // never matches, not even an empty text. Its children are still visited
                // afterwards.
                return button->getTitleRenderer() != nullptr && button->getTitleText() == text;
            }
            return false;
        },
        from);
}

engine::Vec2 SceneReader::worldCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // The centre is taken in the node's own space and then converted, so a 100 by 40 node asks for
    // the world position of its local (50, 20).
    return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

bool SceneReader::isShown(const engine::Node* node) {
    if (node == nullptr || !node->isRunning() || !node->isVisibleInTree()) {
        return false;
    }
    return node->getDisplayedOpacity() > 0;
}

bool SceneReader::isTappable(const engine::Node* node) {
    if (!isShown(node)) {
        return false;
    }
    const auto* widget = dynamic_cast<const engine::Widget*>(node);
    return widget == nullptr || widget->isEnabled();
}

std::size_t SceneReader::nodeCount() {
    std::size_t count = 0;
    walk(root(), [&](engine::Node*) {
        ++count;
        return true;
    });
    return count;
}

} // namespace autoplay
