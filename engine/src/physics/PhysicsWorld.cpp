#include "engine/physics/PhysicsWorld.h"

#include "engine/base/Assert.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

PhysicsWorld::~PhysicsWorld() {
    for (auto& body : bodies_) {
        body->world_ = nullptr;
    }
    for (auto& listener : listeners_) {
        listener->world_ = nullptr;
    }
}

void PhysicsWorld::installSceneFactory() {
    Scene::setPhysicsFactory([](Scene&) { return std::make_unique<PhysicsWorld>(); });
}

PhysicsWorld* PhysicsWorld::of(const Node* node) {
    if (node == nullptr) {
        return nullptr;
    }
    while (node->getParent() != nullptr) {
        node = node->getParent();
    }
    const auto* scene = dynamic_cast<const Scene*>(node);
    if (scene == nullptr || scene->getPhysicsStepper() == nullptr) {
        return nullptr;
    }
    return scene->getPhysicsStepper()->world();
}

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (body->world_ == this) {
        return;
    }
    body->world_ = this;
    body->id_ = nextId_++; // a body that comes back starts fresh pairs
    body->index_ = bodies_.size();
    bodies_.emplace_back(body);
    broadPhase_.add(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (body->world_ != this) {
        return;
    }
    body->world_ = nullptr; // its pairs are separated at the next chance (see step)
    broadPhase_.remove(body);
    const std::size_t index = body->index_;
    if (!ENGINE_CHECK(index < bodies_.size() && bodies_[index] == body,
                      "PhysicsWorld: body list out of step")) {
        return;
    }
    // The last body takes its place. Pairs that still name it hold their own references.
    if (index + 1 != bodies_.size()) {
        bodies_[index] = std::move(bodies_.back());
        bodies_[index]->index_ = index;
    }
    bodies_.pop_back();
}

void PhysicsWorld::addListener(PhysicsContactListener* listener) {
    if (listener->world_ == this) {
        return;
    }
    listener->world_ = this;
    listeners_.emplace_back(listener);
}

void PhysicsWorld::removeListener(PhysicsContactListener* listener) {
    if (listener->world_ != this) {
        return;
    }
    listener->world_ = nullptr;
    listeners_.erase(std::find(listeners_.begin(), listeners_.end(), listener));
}

bool PhysicsWorld::dispatch(PhysicsContactListener::Handler PhysicsContactListener::*handler, Pair& pair) {
    // Handlers may add or remove listeners and bodies; work on a snapshot and re-check liveness.
    snapshot_.assign(listeners_.begin(), listeners_.end());
    bool accepted = true;
    for (auto& listener : snapshot_) {
        if (listener->world_ != this) {
            continue;
        }
        const auto& fn = (*listener).*handler;
        if (!fn) {
            continue;
        }
        if (handler != &PhysicsContactListener::onContactSeparate &&
            (!alive(pair.a.get()) || !alive(pair.b.get()))) {
            break;
        }
        PhysicsContact contact(pair.a.get(), pair.b.get());
        accepted = fn(contact) && accepted;
    }
    snapshot_.clear();
    return accepted;
}

template <class Gone> void PhysicsWorld::separateWhere(Gone gone) {
    // In place: a separated pair leaves the list before its handlers run, the rest close up behind.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (gone(pairs_[i])) {
            Pair pair = std::move(pairs_[i]);
            --contactCount_;
            dispatch(&PhysicsContactListener::onContactSeparate, pair);
        } else {
            if (kept != i) {
                pairs_[kept] = std::move(pairs_[i]);
            }
            ++kept;
        }
    }
    pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(kept), pairs_.end());
}

void PhysicsWorld::separateRemoved() {
    separateWhere([](const Pair& pair) { return !alive(pair.a.get()) || !alive(pair.b.get()); });
}

void PhysicsWorld::step(float) {
    separateRemoved();

    // Every body at its node's world transform; the pairs that touch, in key order.
    candidates_.clear();
    broadPhase_.update(candidates_);
    touching_.clear();
    for (auto [a, b] : candidates_) {
        if (a->id_ > b->id_) {
            std::swap(a, b);
        }
        touching_.push_back(Pair{{a->id_, b->id_}, a, b});
    }
    std::sort(touching_.begin(), touching_.end(), [](const Pair& l, const Pair& r) { return l.key < r.key; });

    // Pairs that stopped touching.
    std::size_t t = 0;
    separateWhere([&](const Pair& pair) {
        while (t < touching_.size() && touching_[t].key < pair.key) {
            ++t;
        }
        return t == touching_.size() || touching_[t].key != pair.key;
    });

    // In key order, new pairs begin and accepted pairs pre-solve; every pair left is among the touching.
    // A handler may have removed a body since the search: a new pair whose body is no longer the one
    // that touched does not begin, an old pair with a removed body waits for its separation below.
    next_.clear();
    std::size_t old = 0;
    for (Pair& touch : touching_) {
        if (old < pairs_.size() && pairs_[old].key == touch.key) {
            Pair& pair = next_.emplace_back(std::move(pairs_[old++]));
            if (pair.accepted && alive(pair.a.get()) && alive(pair.b.get())) {
                dispatch(&PhysicsContactListener::onContactPreSolve, pair);
            }
            continue;
        }
        if (!present(touch.a.get(), touch.key.first) || !present(touch.b.get(), touch.key.second)) {
            continue;
        }
        Pair& pair = next_.emplace_back(std::move(touch));
        ++contactCount_;
        pair.accepted = dispatch(&PhysicsContactListener::onContactBegin, pair);
        if (pair.accepted && alive(pair.a.get()) && alive(pair.b.get())) {
            dispatch(&PhysicsContactListener::onContactPreSolve, pair);
        }
    }
    ENGINE_CHECK(old == pairs_.size(), "PhysicsWorld: a pair that stopped touching was kept");
    pairs_.swap(next_);
    next_.clear();
    touching_.clear();
    separateRemoved();
}

} // namespace engine
