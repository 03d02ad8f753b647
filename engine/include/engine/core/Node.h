// The scene-graph node: a transform (position, anchor, size, scale, rotation), drawing state (visibility,
// opacity, colour, z-orders), a list of counted children kept in z order, and the node's actions,
// schedules and listeners, which pause while the node is off stage and go away on cleanup.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/NodeComponent.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    // Prefer create(): nodes are counted and normally live in the autorelease pool or a parent.
    Node();
    ~Node() override;

    static Node* create();
    virtual bool init();

    // --- geometry: y up, rotation in degrees, positive turns clockwise ---
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // In units of the content size: (0, 0) bottom left, (1, 1) top right. Node: (0, 0).
    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // Virtual: a subclass may give it its own meaning (a sprite that fits its image by scale).
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return size_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    // The uniform scale; when the axes differ, the x scale.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // --- drawing state ---
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible itself and every ancestor visible (what a touch can hit).
    bool isVisibleInTree() const;
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    // The opacity used for drawing: multiplied by the displayed opacity of a parent that cascades it.
    uint8_t getDisplayedOpacity() const {
        return parent_ != nullptr && parent_->cascadeOpacity_ ? cascadedOpacity() : opacity_;
    }
    void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const {
        return parent_ != nullptr && parent_->cascadeColor_ ? cascadedColor() : color_;
    }
    // When on, children's displayed opacity (colour) is multiplied by this node's displayed one.
    void setCascadeOpacity(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacity() const { return cascadeOpacity_; }
    void setCascadeColor(bool on) { cascadeColor_ = on; }
    bool isCascadeColor() const { return cascadeColor_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

    // --- tree: children kept in local z order, equal z in the order they were added ---
    void addChild(Node* child, int localZOrder = 0, int tag = kInvalidTag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    // cleanup: also stop the child's (and its subtree's) actions, schedules and node listeners.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Changing the z order moves the node after its new equals.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    // Render commands are sorted (stably) by this before drawing; 0 for everything by default.
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float getGlobalZOrder() const { return globalZ_; }

    // On stage: inside the running scene.
    bool isRunning() const { return running_; }
    // Entering and leaving the stage. Subclasses call Node::onEnter() / Node::onExit() first, then run
    // their own code, so that code sees the node (and its children) already on / already off stage.
    virtual void onEnter();
    virtual void onExit();
    // Stops the actions, schedules and node listeners of this node and its whole subtree.
    virtual void cleanup();

    // --- transforms ---
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // Relative to the anchor point rather than the bottom-left corner.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- actions (run by the director's action manager) ---
    // Runs the action on this node and returns it; paused until the node is on stage.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- schedules (run by the director's scheduler, keyed by this node) ---
    void scheduleUpdate(int priority = 0);
    virtual void update(float dt);
    void unscheduleUpdate();
    // Every `interval` seconds (0: every frame) until unscheduled; the callback gets the time since its
    // previous call. Scheduling an existing key replaces it.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAll();
    // Pause or resume this node's actions and schedules (what leaving / entering the stage does).
    void pause();
    void resume();

    // --- components (a physics body, a contact listener): told when the node enters and leaves the stage ---
    void addComponent(NodeComponent* component);
    void removeComponent(NodeComponent* component);
    const std::vector<RefPtr<NodeComponent>>& getComponents() const { return components_; }
    template <class T> T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }

    // --- drawing ---
    // Walks the visible tree: children with z < 0, this node's draw(), then the other children.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Submits this node's own commands (a plain node has none). nodeToWorld maps content to world.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

  protected:
    // Image bookkeeping sets the size through this, never through the virtual setter.
    void setContentSizeDirect(const Size& s);
    // The node-to-parent transform without a copy (brought up to date first).
    const AffineTransform& nodeToParent() const {
        if (transformDirty_) {
            getNodeToParentTransform();
        }
        return transform_;
    }

  private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(std::size_t index, bool cleanup);
    uint8_t cascadedOpacity() const;
    const Color3B& cascadedColor() const;
    void invalidateTransform() { transformDirty_ = true; }
    void invalidateLinear() { transformDirty_ = linearDirty_ = true; }

    // What a frame reads comes first (the first two cache lines), so that visiting a node and drawing
    // it touch few lines.
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    float globalZ_ = 0;
    int localZ_ = 0;
    bool visible_ = true;
    bool running_ = false;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    // Node to parent, cached until something moves; the rotation and scale part has a flag of its own.
    mutable bool transformDirty_ = true;
    mutable bool linearDirty_ = true;
    mutable AffineTransform transform_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_; // each retained
    mutable Color3B displayedColor_;
    int tag_ = kInvalidTag;
    uint64_t orderOfArrival_ = 0;
    std::string name_;
    std::vector<RefPtr<NodeComponent>> components_;
};

} // namespace engine
