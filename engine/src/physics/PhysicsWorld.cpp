#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <set>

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
    bodies_.emplace_back(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (body->world_ != this) {
        return;
    }
    body->world_ = nullptr; // its pairs are separated at the next chance (see step)
    auto it = std::find(bodies_.begin(), bodies_.end(), body);
    if (it != bodies_.end()) {
        // Keep the body alive while pairs still name it; they hold their own references.
        bodies_.erase(it);
    }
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
    std::vector<RefPtr<PhysicsContactListener>> snapshot = listeners_;
    bool accepted = true;
    for (auto& listener : snapshot) {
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
    return accepted;
}

void PhysicsWorld::separate(Pair& pair) {
    dispatch(&PhysicsContactListener::onContactSeparate, pair);
}

void PhysicsWorld::step(float) {
    auto separateRemoved = [this] {
        for (auto it = pairs_.begin(); it != pairs_.end();) {
            if (!alive(it->second.a.get()) || !alive(it->second.b.get())) {
                Pair pair = std::move(it->second);
                it = pairs_.erase(it);
                separate(pair);
            } else {
                ++it;
            }
        }
    };
    separateRemoved();

    // Bring every body to its node's current world transform. The shape is centred on the content.
    for (auto& body : bodies_) {
        const Node* node = body->getOwner();
        Size size = node->getContentSize();
        AffineTransform local{
            1, 0, 0, 1, size.width / 2 + body->offset_.x, size.height / 2 + body->offset_.y};
        body->worldShape_ = body->shape_.transformed(node->getNodeToWorldTransform() * local);
        body->worldBounds_ = body->worldShape_.bounds();
    }

    // Sweep along x over the bounds, then test the candidates exactly.
    std::vector<PhysicsBody*> order;
    order.reserve(bodies_.size());
    for (auto& body : bodies_) {
        order.push_back(body.get());
    }
    std::sort(order.begin(), order.end(), [](const PhysicsBody* l, const PhysicsBody* r) {
        return l->worldBounds_.minX() < r->worldBounds_.minX();
    });
    std::set<Key> touching;
    for (std::size_t i = 0; i < order.size(); ++i) {
        PhysicsBody* a = order[i];
        for (std::size_t j = i + 1;
             j < order.size() && order[j]->worldBounds_.minX() <= a->worldBounds_.maxX(); ++j) {
            PhysicsBody* b = order[j];
            if (!PhysicsBody::shouldReport(*a, *b) || !a->worldBounds_.intersects(b->worldBounds_) ||
                !a->worldShape_.overlaps(b->worldShape_)) {
                continue;
            }
            touching.insert(a->id_ < b->id_ ? Key{a->id_, b->id_} : Key{b->id_, a->id_});
        }
    }

    // Pairs that stopped touching.
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (touching.count(it->first) == 0) {
            Pair pair = std::move(it->second);
            it = pairs_.erase(it);
            separate(pair);
        } else {
            ++it;
        }
    }

    // New pairs begin; accepted pairs pre-solve. Bodies are looked up again for each pair because a
    // handler may have removed one.
    auto findBody = [this](uint64_t id) -> PhysicsBody* {
        for (auto& body : bodies_) {
            if (body->id_ == id) {
                return body.get();
            }
        }
        return nullptr;
    };
    for (const Key& key : touching) {
        auto existing = pairs_.find(key);
        if (existing == pairs_.end()) {
            PhysicsBody* a = findBody(key.first);
            PhysicsBody* b = findBody(key.second);
            if (a == nullptr || b == nullptr) {
                continue;
            }
            Pair& pair = pairs_[key];
            pair.a = a;
            pair.b = b;
            pair.accepted = dispatch(&PhysicsContactListener::onContactBegin, pair);
            if (pair.accepted && alive(a) && alive(b)) {
                dispatch(&PhysicsContactListener::onContactPreSolve, pair);
            }
        } else if (existing->second.accepted && alive(existing->second.a.get()) &&
                   alive(existing->second.b.get())) {
            dispatch(&PhysicsContactListener::onContactPreSolve, existing->second);
        }
    }
    separateRemoved();
}

} // namespace engine
