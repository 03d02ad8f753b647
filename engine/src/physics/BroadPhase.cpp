#include "engine/physics/BroadPhase.h"

#include "engine/base/Assert.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A pairing of groups where one side has at most this many bodies is scanned: every body of the other
// side against the bounds around the few, then against each of them. Nothing needs to be in order.
constexpr std::size_t kScannedAtMost = 8;

bool sameTransform(const AffineTransform& l, const AffineTransform& r) {
    return l.a == r.a && l.b == r.b && l.c == r.c && l.d == r.d && l.tx == r.tx && l.ty == r.ty;
}

// By the left edge; a NaN edge (a node placed at NaN) sorts first, so that the order stays strict.
bool leftOf(float l, float r) {
    return l < r || (std::isnan(l) && !std::isnan(r));
}

bool finite(const Rect& r) {
    return std::isfinite(r.minX()) && std::isfinite(r.maxX()) && std::isfinite(r.minY()) &&
           std::isfinite(r.maxY());
}

} // namespace

void BroadPhase::add(PhysicsBody* body) {
    Group& group = groupFor(body->category_, body->contactTest_);
    append(static_cast<std::size_t>(&group - groups_.data()), body);
}

void BroadPhase::remove(PhysicsBody* body) {
    if (!ENGINE_CHECK(body->group_ < groups_.size() && body->slot_ < groups_[body->group_].members.size() &&
                          groups_[body->group_].members[body->slot_].body == body,
                      "BroadPhase: removing a body it does not hold")) {
        return;
    }
    // Left as a gap, so that the other bodies keep their places until the next update.
    groups_[body->group_].members[body->slot_].body = nullptr;
}

BroadPhase::Group& BroadPhase::groupFor(uint32_t category, uint32_t contactTest) {
    for (Group& group : groups_) {
        if (group.category == category && group.contactTest == contactTest) {
            return group;
        }
    }
    Group& group = groups_.emplace_back();
    group.category = category;
    group.contactTest = contactTest;
    return group;
}

void BroadPhase::append(std::size_t group, PhysicsBody* body) {
    std::vector<Entry>& members = groups_[group].members;
    body->group_ = group;
    body->slot_ = members.size();
    members.push_back({body, body->worldBounds_});
}

bool BroadPhase::swept(std::size_t a, std::size_t b) {
    return std::min(a, b) > kScannedAtMost;
}

void BroadPhase::update(std::vector<Candidate>& touching) {
    place();
    for (auto [i, j] : pairings_) {
        if (i == j) {
            withinGroup(groups_[i], touching);
        } else {
            betweenGroups(groups_[i], groups_[j], touching);
        }
    }
}

void BroadPhase::place() {
    // Close the gaps of removed bodies and take out those whose masks changed since they were grouped.
    regrouped_.clear();
    for (Group& group : groups_) {
        std::size_t kept = 0;
        for (const Entry& entry : group.members) {
            if (entry.body == nullptr) {
                continue;
            }
            if (entry.body->category_ != group.category || entry.body->contactTest_ != group.contactTest) {
                regrouped_.push_back(entry.body);
                continue;
            }
            group.members[kept++] = entry;
        }
        group.members.resize(kept);
    }
    for (PhysicsBody* body : regrouped_) {
        add(body);
    }
    std::erase_if(groups_, [](const Group& group) { return group.members.empty(); });

    // The pairings of groups whose masks report each other; a swept pairing needs both sides in order.
    pairings_.clear();
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        groups_[i].ordered = false;
    }
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        for (std::size_t j = i; j < groups_.size(); ++j) {
            if (!interact(groups_[i], groups_[j])) {
                continue;
            }
            pairings_.emplace_back(i, j);
            if (swept(groups_[i].members.size(), groups_[j].members.size())) {
                groups_[i].ordered = groups_[j].ordered = true;
            }
        }
    }
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        placeMembers(i);
    }
}

void BroadPhase::placeMembers(std::size_t index) {
    Group& group = groups_[index];
    for (Entry& entry : group.members) {
        PhysicsBody* body = entry.body;
        // The shape is centred on the node's content.
        const Node* node = body->getOwner();
        const Size size = node->getContentSize();
        const AffineTransform local{
            1, 0, 0, 1, size.width / 2 + body->offset_.x, size.height / 2 + body->offset_.y};
        const AffineTransform placement = node->getNodeToWorldTransform() * local;
        if (!body->placed_ || !sameTransform(placement, body->placedBy_)) {
            body->shape_.transformInto(placement, body->worldShape_);
            body->worldBounds_ = body->worldShape_.bounds();
            body->placedBy_ = placement;
            body->placed_ = true;
        }
        entry.bounds = body->worldBounds_;
    }
    if (group.ordered) {
        sortAlongX(group.members);
    }
    for (std::size_t slot = 0; slot < group.members.size(); ++slot) {
        group.members[slot].body->group_ = index;
        group.members[slot].body->slot_ = slot;
    }
}

void BroadPhase::sortAlongX(std::vector<Entry>& members) {
    // Insertion sort: the order of the step before is nearly right. Past a budget of moves, a full sort.
    const auto before = [](const Entry& l, const Entry& r) {
        return leftOf(l.bounds.minX(), r.bounds.minX());
    };
    std::size_t budget = 4 * members.size() + 16;
    for (std::size_t i = 1; i < members.size(); ++i) {
        const Entry entry = members[i];
        std::size_t j = i;
        for (; j > 0 && before(entry, members[j - 1]) && budget > 0; --j, --budget) {
            members[j] = members[j - 1];
        }
        members[j] = entry;
        if (budget == 0) {
            std::sort(members.begin(), members.end(), before);
            return;
        }
    }
}

void BroadPhase::consider(const Entry& a, const Entry& b, std::vector<Candidate>& out) {
    if (a.bounds.intersects(b.bounds) && a.body->worldShape_.overlaps(b.body->worldShape_)) {
        out.emplace_back(a.body, b.body);
    }
}

void BroadPhase::withinGroup(const Group& group, std::vector<Candidate>& out) {
    const std::vector<Entry>& m = group.members;
    if (!group.ordered) {
        for (std::size_t i = 0; i < m.size(); ++i) {
            for (std::size_t j = i + 1; j < m.size(); ++j) {
                consider(m[i], m[j], out);
            }
        }
        return;
    }
    for (std::size_t i = 0; i < m.size(); ++i) {
        for (std::size_t j = i + 1; j < m.size() && m[j].bounds.minX() <= m[i].bounds.maxX(); ++j) {
            consider(m[i], m[j], out);
        }
    }
}

void BroadPhase::betweenGroups(const Group& a, const Group& b, std::vector<Candidate>& out) {
    if (!swept(a.members.size(), b.members.size())) {
        const std::vector<Entry>& few = a.members.size() <= b.members.size() ? a.members : b.members;
        const std::vector<Entry>& many = &few == &a.members ? b.members : a.members;
        // The bounds around the few let most of the many go after one test. Without finite bounds
        // (a node at infinity) there is no such box: every pair is tested.
        bool boxed = true;
        float minX = few[0].bounds.minX(), maxX = few[0].bounds.maxX();
        float minY = few[0].bounds.minY(), maxY = few[0].bounds.maxY();
        for (const Entry& e : few) {
            boxed = boxed && finite(e.bounds);
            minX = std::min(minX, e.bounds.minX());
            maxX = std::max(maxX, e.bounds.maxX());
            minY = std::min(minY, e.bounds.minY());
            maxY = std::max(maxY, e.bounds.maxY());
        }
        const Rect around{minX, minY, maxX - minX, maxY - minY};
        for (const Entry& e : many) {
            if (boxed && !e.bounds.intersects(around)) {
                continue;
            }
            for (const Entry& f : few) {
                consider(e, f, out);
            }
        }
        return;
    }
    // Both in order along x: walk them together; each body, when its left edge comes first, meets the
    // bodies of the other side that start before its right edge.
    const std::vector<Entry>& l = a.members;
    const std::vector<Entry>& r = b.members;
    std::size_t i = 0, j = 0;
    while (i < l.size() && j < r.size()) {
        if (!leftOf(r[j].bounds.minX(), l[i].bounds.minX())) {
            for (std::size_t k = j; k < r.size() && r[k].bounds.minX() <= l[i].bounds.maxX(); ++k) {
                consider(l[i], r[k], out);
            }
            ++i;
        } else {
            for (std::size_t k = i; k < l.size() && l[k].bounds.minX() <= r[j].bounds.maxX(); ++k) {
                consider(l[k], r[j], out);
            }
            ++j;
        }
    }
}

} // namespace engine
