// Delivers touches and custom events to listeners. The order: fixed-priority listeners with a negative
// priority (lower first), then node listeners front to back in drawing order (higher global z first,
// then what is drawn later first), then fixed-priority listeners with priority 0 or above (lower
// first); equal priorities keep their registration order. Node listeners are active only while their
// node is on stage and, for touches, visible; they are removed when the node is cleaned up or destroyed.
// The director owns the default dispatcher; a feature may create instances of its own.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/CustomListener.h"
#include "engine/core/TouchListener.h"

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher holds the listener until it is removed. A listener belongs to one dispatcher at a
    // time; adding a registered one again is refused (false).
    bool addNodeListener(EventListener* listener, Node* node);
    bool addFixedListener(EventListener* listener, int priority);
    // A fixed-priority custom listener made from a name and a callback; returned for later removal.
    CustomListener* addCustomListener(const std::string& eventName, CustomListener::Callback callback,
                                      int priority = 1);
    void removeListener(EventListener* listener);
    void removeListenersForNode(Node* node, bool recursive = false);
    void removeCustomListeners(const std::string& eventName);
    void removeAllListeners();
    std::size_t listenerCount() const;

    // A disabled dispatcher delivers nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatchCustom(const std::string& eventName, void* userData = nullptr);
    void dispatchCustom(CustomEvent& event);

    // Touch input (the host and tests), points in world space. A new touch with the id of one still
    // down cancels the old one first; moves and ends of unknown ids are ignored.
    void touchBegan(int id, Vec2 worldPoint);
    void touchMoved(int id, Vec2 worldPoint);
    void touchEnded(int id, Vec2 worldPoint);
    void touchCancelled(int id, Vec2 worldPoint);
    // Cancels every touch that is down (the director's reset, a scene change by the host).
    void cancelAllTouches();
    std::size_t activeTouchCount() const { return touches_.size(); }

    // Called by Node on cleanup and destruction: removes the node's listeners from every dispatcher.
    static void forgetNodeEverywhere(Node* node);

  private:
    struct ActiveTouch {
        Touch touch;
        std::vector<RefPtr<TouchListener>> claimed;
    };
    bool add(EventListener* listener, Node* node, int priority);
    void unregister(EventListener* listener);
    std::vector<RefPtr<EventListener>> ordered(EventListener::Type type, bool forTouch) const;
    enum class Phase { Moved, Ended, Cancelled };
    void deliver(int id, Vec2 worldPoint, Phase phase);
    void compact();

    std::vector<RefPtr<EventListener>> listeners_;
    std::unordered_map<const Node*, std::size_t> nodeListenerCount_;
    std::map<int, ActiveTouch> touches_;
    unsigned long long nextOrder_ = 0;
    int dispatching_ = 0;
    bool dirty_ = false;
    bool enabled_ = true;
};

} // namespace engine
