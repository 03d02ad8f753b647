// The registry of nodes that are on stage. Nodes that start asynchronous work enter it when they enter
// the stage and leave it when they leave; a completion asks it before touching its node, and drops its
// work when the node has gone. Identity only: it neither owns nor retains the nodes. Main thread only.
#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Node.h"

#include <unordered_set>
#include <utility>

class NodeAvailable {
  public:
    // Created on first use, never destroyed.
    static NodeAvailable* getInstance();

    // A set, not a count: entering twice and exiting once leaves the node unavailable.
    void enter(const engine::Node* node);
    void exit(const engine::Node* node);
    bool isAvilable(const engine::Node* node) const;

    // Wraps a completion that serves `node`: the wrapper holds a counted reference to the node (so its
    // address cannot be taken by a new node while the work is out) and runs `work` with the same
    // arguments only while the node is on stage.
    template <class N, class F> static auto guard(N* node, F work) {
        return [hold = engine::RefPtr<N>(node), work = std::move(work)](auto&&... args) mutable {
            if (getInstance()->isAvilable(hold.get())) {
                work(std::forward<decltype(args)>(args)...);
            }
        };
    }

    NodeAvailable(const NodeAvailable&) = delete;
    NodeAvailable& operator=(const NodeAvailable&) = delete;

  private:
    NodeAvailable();
    std::unordered_set<const engine::Node*> nodes_;
};
