/*
 * Keeps a list of listeners and delivers touches and named custom events to them. A dispatch works
 * on a sorted snapshot: fixed listeners of negative priority, then node listeners from front to
 * back, then the remaining fixed ones. Removal only marks a listener, and the list is compacted
 * once no dispatch is running. A touch is offered to listeners when it begins, and those that
 * claim it receive its moves and its end or cancel. A shared registry of dispatchers lets a node
 * drop its listeners in all of them.
 */
#include "engine/core/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <unordered_set>

namespace engine {
namespace {
// Every live dispatcher, so that a node's cleanup reaches the dispatchers of features as well.
// Never destroyed: nodes held by other statics may still be released during exit.
std::vector<EventDispatcher*>& registry() {
    static auto* all = new std::vector<EventDispatcher*>();
    return *all;
}

// Numbers the nodes of a tree in drawing order (the order visit() draws them in).
void numberTree(const Node* node, std::size_t& counter, std::unordered_map<const Node*, std::size_t>& out) {
    // Relies on the children being sorted by local z: those below zero are numbered before the
    // node, the others after it.
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberTree(children[i], counter, out);
    }
    out[node] = counter++;
    for (; i < children.size(); ++i) {
        numberTree(children[i], counter, out);
    }
}
} // namespace

EventDispatcher::EventDispatcher() {
    registry().push_back(this);
}

EventDispatcher::~EventDispatcher() {
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    touches_.clear();
    // Listeners can outlive the dispatcher through other references; with the flag reset they can
    // be registered elsewhere.
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
}

bool EventDispatcher::add(EventListener* listener, Node* node, int priority) {
    if (listener == nullptr) {
        return false;
    }
    // The flag lives in the listener itself, so a listener belongs to at most one dispatcher at a
    // time.
    if (listener->registered_) {
        logWarning("EventDispatcher: the listener is registered already; ignored");
        return false;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->priority_ = priority;
    // Breaks ties between equal priorities, so registration order holds although std::sort is not
    // stable.
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
    if (node != nullptr) {
        ++nodeListenerCount_[node];
    }
    return true;
}

bool EventDispatcher::addNodeListener(EventListener* listener, Node* node) {
    if (node == nullptr) {
        logWarning("EventDispatcher: a node listener needs a node; ignored");
        return false;
    }
    return add(listener, node, 0);
}

bool EventDispatcher::addFixedListener(EventListener* listener, int priority) {
    return add(listener, nullptr, priority);
}

CustomListener* EventDispatcher::addCustomListener(const std::string& eventName,
                                                   CustomListener::Callback callback, int priority) {
    CustomListener* listener = CustomListener::create(eventName, std::move(callback));
    if (listener == nullptr || !addFixedListener(listener, priority)) {
        return nullptr;
    }
    return listener;
}

// Only marks the entry; it stays in listeners_ until compact() erases it, so callers can
// unregister while looping over the list. The count of its node goes down, and the key is erased
// at zero so that no pointer to a dead node remains in the map.
void EventDispatcher::unregister(EventListener* listener) {
    if (listener->node_ != nullptr) {
        auto it = nodeListenerCount_.find(listener->node_);
        if (it != nodeListenerCount_.end() && --it->second == 0) {
            nodeListenerCount_.erase(it);
        }
    }
    listener->registered_ = false;
    listener->node_ = nullptr;
    dirty_ = true;
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (listener == nullptr || !listener->registered_) {
        return;
    }
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) {
        return; // registered with another dispatcher
    }
    // compact() may drop the list's reference, so this one keeps the listener alive until the end
    // of the function.
    RefPtr<EventListener> hold(listener);
    unregister(listener);
    compact();
}

void EventDispatcher::removeListenersForNode(Node* node, bool recursive) {
    if (node == nullptr) {
        return;
    }
    // The count spares a scan of the whole list for nodes that have no listeners here.
    if (nodeListenerCount_.count(node) != 0) {
        for (auto& l : listeners_) {
            if (l->registered_ && l->node_ == node) {
                unregister(l.get());
            }
        }
    }
    if (recursive) {
        for (Node* child : node->getChildren()) {
            removeListenersForNode(child, true);
        }
    }
    compact();
}

void EventDispatcher::removeCustomListeners(const std::string& eventName) {
    for (auto& l : listeners_) {
        if (l->registered_ && l->type_ == EventListener::Type::Custom &&
            static_cast<CustomListener*>(l.get())->getEventName() == eventName) {
            unregister(l.get());
        }
    }
    compact();
}

void EventDispatcher::removeAllListeners() {
    for (auto& l : listeners_) {
        if (l->registered_) {
            unregister(l.get());
        }
    }
    // Claimed touches are forgotten without a cancel call, so later moves and ends for these ids
    // find no entry.
    touches_.clear();
    compact();
}

// Marked entries may still sit in the list during a dispatch, so its size would be too high.
std::size_t EventDispatcher::listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return l->registered_; }));
}

void EventDispatcher::compact() {
    // With nested dispatches the inner ones leave the list alone; the outermost calls this again
    // after bringing the counter back to zero.
    if (dispatching_ > 0 || !dirty_) {
        return;
    }
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return !l->registered_; }),
        listeners_.end());
    dirty_ = false;
}

void EventDispatcher::forgetNodeEverywhere(Node* node) {
    for (EventDispatcher* d : registry()) {
        // Not recursive, because Node::cleanup() and the destructor make this call for each node
        // on its own.
        if (d->nodeListenerCount_.count(node) != 0) {
            d->removeListenersForNode(node, false);
        }
    }
}

// Collects the enabled listeners of one type in delivery order. Listeners of nodes that are off
// stage are left out, and for touches the node and all its ancestors must be visible too. The
// result holds references, so a listener removed by a callback stays alive until the dispatch loop
// is done.
std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Type type, bool forTouch) const {
    std::vector<EventListener*> before, nodes, after;
    for (const auto& l : listeners_) {
        if (!l->registered_ || !l->enabled_ || l->type_ != type) {
            continue;
        }
        // Priority -1 goes before the node listeners, 0 and above after them.
        if (l->node_ == nullptr) {
            (l->priority_ < 0 ? before : after).push_back(l.get());
        } else if (l->node_->isRunning() && (!forTouch || l->node_->isVisibleInTree())) {
            nodes.push_back(l.get());
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->priority_ != b->priority_ ? a->priority_ < b->priority_ : a->order_ < b->order_;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);
    if (!nodes.empty()) {
        std::unordered_map<const Node*, std::size_t> drawIndex;
        std::unordered_set<const Node*> roots;
        std::size_t counter = 0;
        for (const EventListener* l : nodes) {
            const Node* root = l->node_;
            while (root->getParent() != nullptr) {
                root = root->getParent();
            }
            // Each tree is numbered once however many listeners it has, and the counter runs on
            // from root to root, so no two nodes share an index.
            if (roots.insert(root).second) {
                numberTree(root, counter, drawIndex);
            }
        }
        // Front first: higher global z, then drawn later; one node's listeners in registration order.
        std::sort(nodes.begin(), nodes.end(), [&](const EventListener* a, const EventListener* b) {
            float za = a->node_->getGlobalZOrder(), zb = b->node_->getGlobalZOrder();
            if (za != zb) {
                return za > zb;
            }
            // At equal global z, a node with draw index 7 hears the event before one with index 3,
            // since it is drawn on top.
            std::size_t ia = drawIndex[a->node_], ib = drawIndex[b->node_];
            return ia != ib ? ia > ib : a->order_ < b->order_;
        });
    }
    std::vector<RefPtr<EventListener>> out;
    out.reserve(before.size() + nodes.size() + after.size());
    for (auto* list : {&before, &nodes, &after}) {
        for (EventListener* l : *list) {
            out.emplace_back(l);
        }
    }
    return out;
}

void EventDispatcher::dispatchCustom(const std::string& eventName, void* userData) {
    CustomEvent event(eventName, userData);
    dispatchCustom(event);
}

void EventDispatcher::dispatchCustom(CustomEvent& event) {
    if (!enabled_) {
        return;
    }
    // Keeps compact() from erasing entries while callbacks run.
    ++dispatching_;
    for (auto& l : ordered(EventListener::Type::Custom, false)) {
        auto* listener = static_cast<CustomListener*>(l.get());
        // An earlier listener may have removed this one (or its node) meanwhile.
        if (!listener->registered_ || !listener->enabled_ || listener->getEventName() != event.getName()) {
            continue;
        }
        if (listener->node_ != nullptr && !listener->node_->isRunning()) {
            continue;
        }
        if (listener->getCallback()) {
            // Called through a copy, so the function object survives if the callback replaces the
            // one in the listener.
            auto callback = listener->getCallback();
            callback(event);
        }
        if (event.isStopped()) {
            break;
        }
    }
    --dispatching_;
    compact();
}

void EventDispatcher::touchBegan(int id, Vec2 worldPoint) {
    if (!enabled_) {
        return;
    }
    if (touches_.count(id) != 0) {
        // The id is still down, so its old claimants get a cancel at the last known point before
        // the new touch starts.
        touchCancelled(id, touches_[id].touch.getLocation());
    }
    // Built locally and stored only if a listener claims it; for an unclaimed id, deliver() finds
    // no entry and returns.
    ActiveTouch active{Touch(id, worldPoint), {}};
    ++dispatching_;
    for (auto& l : ordered(EventListener::Type::Touch, true)) {
        auto* listener = static_cast<TouchListener*>(l.get());
        if (!listener->registered_ || !listener->enabled_ || !listener->onBegan) {
            continue;
        }
        if (listener->node_ != nullptr && !listener->node_->isRunning()) {
            continue;
        }
        auto onBegan = listener->onBegan;
        if (onBegan(active.touch)) {
            active.claimed.emplace_back(listener);
            // Listeners further back never hear of a swallowed touch, while claims made before
            // this one stay valid.
            if (listener->isSwallowTouches()) {
                break;
            }
        }
    }
    --dispatching_;
    if (!active.claimed.empty()) {
        touches_[id] = std::move(active);
    }
    compact();
}

// Works on copies of the touch and its claim list, because a callback may begin, cancel or clear
// touches and so invalidate the iterator. For an end or cancel the entry is erased before the
// calls, so the id is already free when the listeners run.
void EventDispatcher::deliver(int id, Vec2 worldPoint, Phase phase) {
    auto it = touches_.find(id);
    if (it == touches_.end()) {
        return;
    }
    it->second.touch.moveTo(worldPoint);
    Touch touch = it->second.touch;
    std::vector<RefPtr<TouchListener>> claimed = it->second.claimed;
    if (phase != Phase::Moved) {
        touches_.erase(it);
    }
    ++dispatching_;
    for (auto& listener : claimed) {
        // A listener that is only disabled keeps its claim and hears later moves once it is
        // enabled again.
        if (!listener->registered_ || !listener->enabled_) {
            continue;
        }
        const auto& fn = phase == Phase::Moved   ? listener->onMoved
                         : phase == Phase::Ended ? listener->onEnded
                                                 : listener->onCancelled;
        if (fn) {
            auto call = fn;
            call(touch);
        }
    }
    --dispatching_;
    if (phase == Phase::Moved) {
        // Looked up anew, since a callback may have removed the entry.
        auto again = touches_.find(id);
        if (again != touches_.end()) {
            again->second.touch = touch;
        }
    }
    compact();
}

void EventDispatcher::touchMoved(int id, Vec2 worldPoint) {
    if (enabled_) {
        deliver(id, worldPoint, Phase::Moved);
    }
}

void EventDispatcher::touchEnded(int id, Vec2 worldPoint) {
    if (enabled_) {
        deliver(id, worldPoint, Phase::Ended);
    }
}

void EventDispatcher::touchCancelled(int id, Vec2 worldPoint) {
    // Unlike moves and ends, a cancel goes through while the dispatcher is disabled, so claimants
    // can still finish their touches.
    deliver(id, worldPoint, Phase::Cancelled);
}

void EventDispatcher::cancelAllTouches() {
    // Ids and points are gathered first, because each cancel erases from touches_.
    std::vector<std::pair<int, Vec2>> down;
    for (auto& [id, active] : touches_) {
        down.emplace_back(id, active.touch.getLocation());
    }
    for (auto& [id, point] : down) {
        touchCancelled(id, point);
    }
}

} // namespace engine
