/*
 * Implements the node of the scene tree: its children and components, its transform and the walk
 * that draws it. Children are retained and kept sorted by local z, which drawing relies on.
 * Entering or leaving the stage passes down to children and components, and resumes or pauses the
 * node's actions and schedules. These live in managers reached through the director and are keyed
 * by the node's address, so cleanup and destruction must remove them there. Setters only
 * invalidate the cached matrix, which is rebuilt on the next read.
 */
#include "engine/core/Node.h"

#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// One counter for all parents, so each insertion gets a higher number than those before it.
uint64_t nextArrival = 1;

uint8_t multiply(uint8_t a, uint8_t b) {
    // The 127 rounds to the nearest value: 128 * 129 = 16512 gives 65, where plain division would
    // give 64. A factor of 255 leaves the other unchanged.
    return static_cast<uint8_t>((a * b + 127) / 255);
}

} // namespace

Node::Node() = default;

Node::~Node() {
    // Components and children may be held elsewhere and outlive this node, so their back pointers
    // are cleared before the references go.
    for (auto& component : components_) {
        component->owner_ = nullptr;
    }
    components_.clear();
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // Nothing may keep pointing at this node: a new node can be allocated at the same address.
    Director& director = Director::getInstance();
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAll(this);
    EventDispatcher::forgetNodeEverywhere(this);
}

Node* Node::create() {
    return createObject<Node>();
}

bool Node::init() {
    return true;
}

void Node::setPosition(const Vec2& p) {
    if (p == position_) {
        return;
    }
    position_ = p;
    invalidateTransform();
}

void Node::setAnchorPoint(const Vec2& a) {
    if (a == anchor_) {
        return;
    }
    anchor_ = a;
    invalidateTransform();
}

void Node::setContentSize(const Size& s) {
    setContentSizeDirect(s);
}

void Node::setContentSizeDirect(const Size& s) {
    if (s == size_) {
        return;
    }
    size_ = s;
    invalidateTransform();
}

void Node::setScale(float s) {
    setScale(s, s);
}

void Node::setScale(float sx, float sy) {
    if (sx == scaleX_ && sy == scaleY_) {
        return;
    }
    scaleX_ = sx;
    scaleY_ = sy;
    // Scale and rotation feed the linear terms of the matrix, while position, anchor and size
    // affect only its translation; hence the two kinds of invalidation.
    invalidateLinear();
}

void Node::setScaleX(float sx) {
    setScale(sx, scaleY_);
}
void Node::setScaleY(float sy) {
    setScale(scaleX_, sy);
}

void Node::setRotation(float degrees) {
    if (degrees == rotation_) {
        return;
    }
    rotation_ = degrees;
    invalidateLinear();
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->visible_) {
            return false;
        }
    }
    return true;
}

uint8_t Node::cascadedOpacity() const {
    // Needs a parent: parent_ is used here and in cascadedColor() without a null check.
    return multiply(opacity_, parent_->getDisplayedOpacity());
}

const Color3B& Node::cascadedColor() const {
    const Color3B& p = parent_->getDisplayedColor();
    // Stored in a member so that a reference can be returned; the next call overwrites the value
    // behind it.
    displayedColor_ = {multiply(color_.r, p.r), multiply(color_.g, p.g), multiply(color_.b, p.b)};
    return displayedColor_;
}

// ---------------------------------------------------------------- tree

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child == nullptr) {
        logWarning("Node::addChild: null child ignored");
        return;
    }
    if (child->parent_ != nullptr) {
        logWarning("Node::addChild: the child already has a parent; ignored");
        return;
    }
    // The walk starts at this node itself, so adding a node to itself is refused as well.
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (n == child) {
            logWarning("Node::addChild: a node cannot be its own descendant; ignored");
            return;
        }
    }
    if (tag != kInvalidTag) {
        child->tag_ = tag;
    }
    // The child is retained, linked and in the list before onEnter(), so its hook finds the tree
    // complete. Under a parent that is off stage it enters later, together with that parent.
    child->retain();
    child->parent_ = this;
    insertChild(child, localZOrder);
    if (running_) {
        child->onEnter();
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    // A child that has a parent is refused below, so it must keep its name.
    if (child != nullptr && child->parent_ == nullptr) {
        child->name_ = name;
    }
    addChild(child, localZOrder, kInvalidTag);
}

// Expects a sorted list that does not contain the child. With z values -1, 0, 0, 5, a new child at
// 0 lands just before the 5.
void Node::insertChild(Node* child, int localZOrder) {
    child->localZ_ = localZOrder;
    child->orderOfArrival_ = nextArrival++;
    // After every child of lower or equal z: equal z keeps insertion order.
    auto at = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->localZ_; });
    children_.insert(at, child);
}

// The child exits first and is then cleaned up, both while still linked to its parent. If a hook
// has already removed it, the second search finds nothing and the release is skipped, so the
// list's reference is given back just once.
void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = children_[index];
    RefPtr<Node> hold(child); // the hooks below may drop every other reference
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // The hooks may have changed the list; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        detachChild(static_cast<std::size_t>(it - children_.begin()), cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // An unknown tag yields null, which removeChild() ignores; among duplicates only the first in
    // list order is removed.
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // A hook may drop the last outside reference to this node. The loop tests the list afresh each
    // round, so children added by hooks are removed too.
    RefPtr<Node> hold(this);
    while (!children_.empty()) {
        detachChild(children_.size() - 1, cleanup);
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_ != nullptr) {
        parent_->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (parent_ == nullptr) {
        localZ_ = z;
        return;
    }
    // Erased and inserted again even when z is unchanged, which puts the node after its siblings
    // of equal z. The parent keeps its reference, and no enter or exit hooks run.
    auto& siblings = parent_->children_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it != siblings.end()) {
        siblings.erase(it);
    }
    parent_->insertChild(this, z);
}

// ---------------------------------------------------------------- stage

void Node::onEnter() {
    // Set before the children and components are told, so actions and schedules their hooks start
    // on this node are not added as paused.
    running_ = true;
    resume();
    // The hooks may change the list, so the loop runs over a copy that also keeps the children
    // alive.
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children) {
        // Skips a child that an earlier hook removed, or one that has entered through addChild()
        // meanwhile.
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
    std::vector<RefPtr<NodeComponent>> components = components_;
    for (auto& component : components) {
        if (component->owner_ == this) {
            component->onOwnerEnter();
        }
    }
}

void Node::onExit() {
    pause();
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
    std::vector<RefPtr<NodeComponent>> components = components_;
    for (auto& component : components) {
        if (component->owner_ == this) {
            component->onOwnerExit();
        }
    }
    // Cleared last, so the hooks of children and components still see this node as running.
    running_ = false;
}

void Node::addComponent(NodeComponent* component) {
    // A component has one owner at a time; one that is already owned is ignored.
    if (component == nullptr || component->owner_ != nullptr) {
        return;
    }
    component->owner_ = this;
    components_.emplace_back(component);
    if (running_) {
        component->onOwnerEnter();
    }
}

void Node::removeComponent(NodeComponent* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it == components_.end()) {
        return;
    }
    RefPtr<NodeComponent> hold = *it;
    if (running_) {
        component->onOwnerExit();
    }
    component->owner_ = nullptr;
    components_.erase(std::find(components_.begin(), components_.end(), component));
}

// Drops the actions, schedules and listeners of this node and its whole subtree, but leaves the
// children attached. Detaching without it keeps them, so they can go on when the node enters a
// stage again.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    EventDispatcher::forgetNodeEverywhere(this);
    std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (auto& child : children) {
        child->cleanup();
    }
}

// ---------------------------------------------------------------- transforms

AffineTransform Node::getNodeToParentTransform() const {
    // The cache has two levels: transformDirty_ covers the whole matrix, linearDirty_ the four
    // terms made from rotation and scale.
    if (transformDirty_) {
        AffineTransform& t = transform_;
        if (linearDirty_) {
            // Sine and cosine only when the rotation or scale changed, not for every move.
            float rad = degreesToRadians(rotation_);
            // At 90 degrees and scale 1 the terms are a = 0, b = -1, c = 1, d = 0, so (1, 0) turns
            // into (0, -1).
            float c = std::cos(rad);
            float s = std::sin(rad);
            // Clockwise rotation with y up: x' = x cos + y sin, y' = -x sin + y cos.
            t.a = c * scaleX_;
            t.b = -s * scaleX_;
            t.c = s * scaleY_;
            t.d = c * scaleY_;
            linearDirty_ = false;
        }
        Vec2 ap = getAnchorPointInPoints();
        // Places the anchor point exactly on position_: unrotated at scale 1, an anchor at (50,
        // 25) points and a position of (200, 100) give a translation of (150, 75).
        t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
        t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        // Parents multiply from the left, so a point passes through this node's own matrix first
        // and the root's last.
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // Counts from the anchor point instead of the node's origin, so the offset is added before the
    // transform; the inverse below subtracts it afterwards.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's space and covers this node's content size, not its children.
    return getNodeToParentTransform().applyRect(Rect{0, 0, size_.width, size_.height});
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        return nullptr;
    }
    // Off stage the action is added paused, and resume() in onEnter() sets it going.
    Director::getInstance().getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action running on another node is left alone.
    if (action != nullptr && action->getTarget() == this) {
        Director::getInstance().getActionManager().removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    Director::getInstance().getActionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    Director::getInstance().getActionManager().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// ---------------------------------------------------------------- schedules

void Node::scheduleUpdate(int priority) {
    // The lambda holds a bare pointer to this node, so the schedule must not outlive it; the
    // destructor's unscheduleAll() sees to that.
    Director::getInstance().getScheduler().scheduleUpdate(
        this, [this](float dt) { update(dt); }, priority, !running_);
}

void Node::update(float dt) {
    (void)dt;
}

void Node::unscheduleUpdate() {
    Director::getInstance().getScheduler().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    Director::getInstance().getScheduler().schedule(this, key, std::move(fn), interval, Scheduler::kForever,
                                                    0, !running_);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    Director::getInstance().getScheduler().scheduleOnce(this, key, std::move(fn), delay, !running_);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance().getScheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler().isScheduled(this, key);
}

void Node::unscheduleAll() {
    Director::getInstance().getScheduler().unscheduleAll(this);
}

void Node::pause() {
    Director& director = Director::getInstance();
    director.getScheduler().pauseTarget(this);
    director.getActionManager().pauseTarget(this);
}

void Node::resume() {
    Director& director = Director::getInstance();
    director.getScheduler().resumeTarget(this);
    director.getActionManager().resumeTarget(this);
}

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Returning here hides the whole subtree, as children are drawn only from this walk.
    if (!visible_) {
        return;
    }
    const AffineTransform world = parentToWorld * nodeToParent();
    // By index: a draw may change the list.
    std::size_t i = 0;
    // The index carries on into the second loop: children below zero are drawn first, then the
    // node, then those at zero and above. numberTree() in the event dispatcher must follow the
    // same order, or touches would not reach the topmost node first.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) {
        children_[i]->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(renderer, world);
    }
}

// A plain node draws nothing itself and serves to group and place its children.
void Node::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    (void)renderer;
    (void)nodeToWorld;
}

} // namespace engine
