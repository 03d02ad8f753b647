// Runs the actions of every node, one step per frame. Actions are counted while they run; a node's
// actions pause with the node and are removed when it is cleaned up or destroyed.
#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` (which it does not own) and holds the action until it is done or
    // removed. An action runs on one node at a time; run a clone() to use it twice.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfTargets() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every unpaused action by dt; finished actions are stopped and dropped. Actions may add and
    // remove actions (and nodes) while this runs; actions added now take their first step next frame.
    // Answers whether any action took a step.
    bool update(float dt);

  private:
    struct Entry;
    Entry* find(const Node* target) const;
    void removeAt(Entry& entry, std::size_t index);
    void dropIfEmpty(Entry& entry);
    void compact();
    void compactIfWorthIt();

    std::unordered_map<const Node*, Entry*> index_;
    std::vector<std::unique_ptr<Entry>> entries_; // in the order targets first got an action
    bool updating_ = false;
    bool dirty_ = false;
    std::size_t garbage_ = 0; // dead entries and emptied slots since the last sweep
};

} // namespace engine
