// The physics world's search for touching pairs. Bodies are grouped by their category and contact-test
// masks, so groups whose masks never report each other (fruit against fruit) are never compared; each
// group keeps its members' world bounds side by side and, where a sweep along x pays, their order from
// the step before, which a turning dish barely changes.
#pragma once

#include "engine/base/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class PhysicsBody;

class BroadPhase {
  public:
    using Candidate = std::pair<PhysicsBody*, PhysicsBody*>;

    // Bodies may be added and removed at any time, also from contact handlers; a body added since the
    // last update takes part from the next one.
    void add(PhysicsBody* body);
    void remove(PhysicsBody* body);

    // Brings every body to its node's world transform (recomputing a world shape only when that
    // transform changed), moves bodies whose masks changed to their new group, and appends every pair
    // that should report each other (PhysicsBody::shouldReport) and whose world shapes overlap, each
    // pair once, in no particular order.
    void update(std::vector<Candidate>& touching);

  private:
    struct Entry {
        PhysicsBody* body; // null once removed, until the next placement drops it
        Rect bounds;
    };
    struct Group {
        uint32_t category = 0;
        uint32_t contactTest = 0;
        std::vector<Entry> members;
        bool ordered = false; // kept in order along x by the left edge (a sweep compares it this step)
    };

    void place();
    Group& groupFor(uint32_t category, uint32_t contactTest);
    void append(std::size_t group, PhysicsBody* body);
    static bool interact(const Group& a, const Group& b) {
        return (a.category & b.contactTest) != 0 && (b.category & a.contactTest) != 0;
    }
    // Whether a pairing of groups of these sizes is swept along x (both sorted) rather than scanned.
    static bool swept(std::size_t a, std::size_t b);
    static void sortAlongX(std::vector<Entry>& members);
    void placeMembers(std::size_t group);
    static void consider(const Entry& a, const Entry& b, std::vector<Candidate>& out);
    static void withinGroup(const Group& g, std::vector<Candidate>& out);
    static void betweenGroups(const Group& a, const Group& b, std::vector<Candidate>& out);

    std::vector<Group> groups_;
    std::vector<PhysicsBody*> regrouped_;                       // scratch of place(), kept for its storage
    std::vector<std::pair<std::size_t, std::size_t>> pairings_; // likewise: the groups compared
};

} // namespace engine
