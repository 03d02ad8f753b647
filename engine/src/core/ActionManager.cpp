/*
 * Steps the actions attached to nodes and removes those that finish. Each target has one live
 * entry holding its actions; a list keeps the entries in the order they came, and an index finds
 * them by target. Actions can run code that calls back into this class, so a removal during an
 * update only nulls slots and marks entries dead, which keeps positions and entry pointers usable.
 * A later sweep deletes what was marked. Entries take no reference to their node, so a node's
 * actions must be removed before it is destroyed.
 */
#include "engine/core/ActionManager.h"

#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

struct ActionManager::Entry {
    Node* target = nullptr;
    std::vector<RefPtr<Action>> actions; // null slots: removed during update
    bool paused = false;
    // Already out of the index and waiting for the sweep; a dead entry is not revived.
    bool dead = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    for (auto& e : entries_) {
        for (auto& a : e->actions) {
            if (a) {
                a->stop();
            }
        }
    }
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        return;
    }
    Entry* entry = find(target);
    if (entry == nullptr) {
        auto fresh = std::make_unique<Entry>();
        fresh->target = target;
        // Counts only for a new entry. A target that already has actions keeps its present state,
        // whatever the argument says.
        fresh->paused = paused;
        // The entry lives on the heap, so this pointer survives growth of the list.
        entry = fresh.get();
        entries_.push_back(std::move(fresh));
        index_[target] = entry;
    }
    if (std::any_of(entry->actions.begin(), entry->actions.end(),
                    [&](const RefPtr<Action>& a) { return a == action; })) {
        logWarning("ActionManager: the action already runs on this node; ignored");
        return;
    }
    if (action->getTarget() != nullptr && action->getTarget() != target) {
        logWarning("ActionManager: the action runs on another node; running a clone of it");
        action = action->clone();
        if (action == nullptr) {
            return;
        }
    }
    entry->actions.emplace_back(action);
    // Runs after the action is stored, so it is already referenced and can be found by code that
    // the start calls.
    action->startWithTarget(target);
}

void ActionManager::removeAt(Entry& entry, std::size_t index) {
    // This reference keeps the action alive after its slot is cleared, so that stop() can still be
    // called on it.
    RefPtr<Action> action = entry.actions[index];
    if (updating_) {
        // Erasing here would shift later actions under the running loop, which would then skip
        // one.
        entry.actions[index].reset();
        dirty_ = true;
        ++garbage_;
    } else {
        entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    }
    if (action && action->getTarget() != nullptr) {
        action->stop();
    }
    dropIfEmpty(entry);
}

void ActionManager::dropIfEmpty(Entry& entry) {
    bool empty = std::none_of(entry.actions.begin(), entry.actions.end(),
                              [](const RefPtr<Action>& a) { return bool(a); });
    if (!empty || entry.dead) {
        return;
    }
    // Only marked: callers may still hold the entry; a later sweep (compact) drops it.
    entry.dead = true;
    // Leaves the index at once, so an action added to this target before the sweep gets a fresh
    // entry.
    index_.erase(entry.target);
    dirty_ = true;
    ++garbage_;
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    // An action without a target is not found, because addAction refuses null targets and so null
    // is not a key.
    Entry* entry = find(action->getTarget());
    if (entry == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] == action) {
            removeAt(*entry, i);
            // The sweep may delete the entry, so it must not be used after this call.
            compactIfWorthIt();
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr || tag == Action::kInvalidTag) {
        return;
    }
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeAt(*entry, i);
            compactIfWorthIt();
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr || tag == Action::kInvalidTag) {
        return;
    }
    // Runs backwards so that an erase does not move the slots still to be visited. The size and
    // the dead flag are checked again each time, since stopping an action may remove others.
    for (std::size_t i = entry->actions.size(); i-- > 0 && !entry->dead;) {
        if (i < entry->actions.size() && entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeAt(*entry, i);
        }
    }
    compactIfWorthIt();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr) {
        return;
    }
    // Take the actions out first: stopping one may run code that touches this manager.
    std::vector<RefPtr<Action>> actions;
    actions.swap(entry->actions);
    entry->actions.resize(actions.size()); // null slots keep indices valid for a running update
    // Marked and unindexed before any stop() runs: a stop that adds an action to this node then
    // starts a new entry, which this removal leaves alone.
    entry->dead = true;
    index_.erase(target);
    dirty_ = true;
    ++garbage_;
    // From here on the entry may be gone; the loop below uses only the local list.
    if (!updating_) {
        compactIfWorthIt();
    }
    for (auto& a : actions) {
        if (a && a->getTarget() != nullptr) {
            a->stop();
        }
    }
}

void ActionManager::removeAllActions() {
    // Targets are copied first because the removals may sweep or extend the list being walked.
    std::vector<const Node*> targets;
    for (auto& e : entries_) {
        if (!e->dead) {
            targets.push_back(e->target);
        }
    }
    for (const Node* t : targets) {
        removeAllActionsFromTarget(const_cast<Node*>(t));
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = find(target);
    if (entry == nullptr || tag == Action::kInvalidTag) {
        return nullptr;
    }
    for (auto& a : entry->actions) {
        if (a && a->getTag() == tag) {
            return a.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    if (entry == nullptr) {
        return 0;
    }
    // Slots emptied during an update do not count, though they still take up room in the vector.
    return static_cast<std::size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                                  [](const RefPtr<Action>& a) { return bool(a); }));
}

std::size_t ActionManager::getNumberOfTargets() const {
    return index_.size();
}

// The flag belongs to the entry: pausing a node without actions does nothing, and the pause is
// lost when its last action goes.
void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = find(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) {
        entry->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* entry = find(target);
    return entry != nullptr && entry->paused;
}

// Returns whether at least one action took a step, which Director uses to decide if the frame may
// be compared with the last one. A negative or non-finite dt becomes 0, and the actions are still
// stepped.
bool ActionManager::update(float dt) {
    if (!std::isfinite(dt) || dt < 0) {
        dt = 0;
    }
    updating_ = true;
    bool stepped = false;
    // Only what existed when the frame began takes a step; entries and actions added meanwhile are
    // appended and wait for the next frame.
    const std::size_t targetCount = entries_.size();
    for (std::size_t i = 0; i < targetCount; ++i) {
        // Taken as a pointer, since an action may append entries and make the list reallocate.
        Entry* entry = entries_[i].get();
        if (entry->dead || entry->paused) {
            continue;
        }
        RefPtr<Node> hold(entry->target); // an action may remove its node from the tree
        const std::size_t count = entry->actions.size();
        for (std::size_t k = 0; k < count && !entry->dead && !entry->paused; ++k) {
            // Held for the step: a call inside may remove it, and it holds every nested action.
            RefPtr<Action> action = entry->actions[k];
            if (!action || action->getTarget() == nullptr) {
                continue;
            }
            action->step(dt);
            stepped = true;
            if (entry->dead || k >= entry->actions.size() || entry->actions[k] != action) {
                continue; // removed while it ran
            }
            if (action->isDone()) {
                removeAt(*entry, k);
            }
        }
    }
    // Has to be cleared first, as compact does nothing during an update.
    updating_ = false;
    compact();
    return stepped;
}

void ActionManager::compactIfWorthIt() {
    // Removing the actions of one node must not sweep every node (a scene of N animated nodes would
    // take N² to clean up): the sweep waits for the next update or until the garbage is half the list.
    if (garbage_ * 2 >= entries_.size() + 16) {
        compact();
    }
}

void ActionManager::compact() {
    if (!dirty_ || updating_) {
        return;
    }
    for (auto& e : entries_) {
        e->actions.erase(
            std::remove_if(e->actions.begin(), e->actions.end(), [](const RefPtr<Action>& a) { return !a; }),
            e->actions.end());
    }
    // Deletes the entries themselves, so a pointer obtained from find() must not be kept across a
    // sweep.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<Entry>& e) { return e->dead; }),
                   entries_.end());
    dirty_ = false;
    garbage_ = 0;
}

} // namespace engine
