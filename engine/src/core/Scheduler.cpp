/*
 * Calls per-frame updates and keyed timers for owners known only by their address. Entries live in
 * updates_ (sorted by priority), in timers_ or, when added while an update runs, in pending_;
 * owners_ leads from an owner to its entries for lookup, pausing and cancelling. Cancelling only
 * marks an entry dead and unlinks it from its owner. compact() merges pending_ and erases the
 * dead, at once when idle or else when the outermost update() ends, so the lists do not shift
 * under the loops that walk them.
 */
#include "engine/core/Scheduler.h"

#include "engine/base/MainQueue.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

struct Scheduler::Entry {
    const void* owner = nullptr;
    std::string key; // empty for the per-frame update
    Callback fn;
    bool isUpdate = false;
    int priority = 0;
    float interval = 0;
    double untilNext = 0; // time left before the next call
    double sinceLast = 0; // time since the previous call (or since scheduling)
    unsigned remaining = kForever;
    bool paused = false;
    bool dead = false;
};

// Holds plain pointers to entries owned by the lists, so an entry must be unlinked here before
// compact() erases it. The paused flag is kept so that entries added later start paused too.
struct Scheduler::Owner {
    bool paused = false;
    Entry* update = nullptr;
    std::vector<Entry*> timers;
};

Scheduler::Scheduler() = default;
// Defined here because Entry and Owner are complete only in this file, and unique_ptr needs the
// full type to delete them.
Scheduler::~Scheduler() = default;

Scheduler::Owner& Scheduler::ownerFor(const void* owner) {
    auto& slot = owners_[owner];
    if (!slot) {
        slot = std::make_unique<Owner>();
    }
    return *slot;
}

Scheduler::Owner* Scheduler::findOwner(const void* owner) const {
    auto it = owners_.find(owner);
    return it == owners_.end() ? nullptr : it->second.get();
}

void Scheduler::kill(Entry* entry) {
    entry->dead = true;
    // Drops captures now (they may hold counted objects); a callback that is running keeps them until
    // it returns.
    if (entry != running_) {
        entry->fn = nullptr;
    }
    dirty_ = true;
}

void Scheduler::call(Entry* entry, float dt) {
    // Called in place, not through a copy (copying a callback can allocate, every frame).
    Entry* outer = std::exchange(running_, entry);
    entry->fn(dt);
    running_ = outer;
    // kill() left the callback in place while it ran, so its captures are released now.
    if (entry->dead) {
        entry->fn = nullptr;
    }
}

void Scheduler::dropOwnerIfEmpty(const void* owner) {
    auto it = owners_.find(owner);
    // An Owner exists only while it has entries; pointers obtained from findOwner() are invalid
    // after this erase.
    if (it != owners_.end() && it->second->update == nullptr && it->second->timers.empty()) {
        owners_.erase(it);
    }
}

void Scheduler::scheduleUpdate(const void* owner, Callback fn, int priority, bool paused) {
    // An owner has at most one per-frame update, so a new one replaces the old.
    unscheduleUpdate(owner);
    auto entry = std::make_unique<Entry>();
    entry->owner = owner;
    entry->fn = std::move(fn);
    entry->isUpdate = true;
    entry->priority = priority;
    Owner& o = ownerFor(owner);
    entry->paused = paused || o.paused;
    o.update = entry.get();
    // Inserting into updates_ now would shift the entries under the running loop. A waiting entry
    // gets its first call in a later update.
    if (updating_) {
        pending_.push_back(std::move(entry));
    } else {
        // Lower priorities run first, and equal ones in the order they were scheduled: adding 0 to
        // {0, 0, 5} inserts at index 2.
        auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                   [](int p, const std::unique_ptr<Entry>& e) { return p < e->priority; });
        updates_.insert(at, std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(const void* owner) {
    Owner* o = findOwner(owner);
    if (o == nullptr || o->update == nullptr) {
        return;
    }
    kill(o->update);
    o->update = nullptr;
    dropOwnerIfEmpty(owner);
    if (!updating_) {
        compact();
    }
}

bool Scheduler::isUpdateScheduled(const void* owner) const {
    Owner* o = findOwner(owner);
    return o != nullptr && o->update != nullptr;
}

void Scheduler::schedule(const void* owner, const std::string& key, Callback fn, float interval,
                         unsigned times, float delay, bool paused) {
    // A key names one timer per owner, so scheduling it again replaces the timer; with times 0 the
    // call does nothing but cancel.
    unschedule(owner, key);
    if (times == 0) {
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->owner = owner;
    entry->key = key;
    entry->fn = std::move(fn);
    // A negative or non-finite interval becomes 0, which means a call on every update.
    entry->interval = std::isfinite(interval) ? std::max(0.0f, interval) : 0.0f;
    // The delay affects only the first wait. With interval 1 and delay 0.25 the calls fall due at
    // 0.25, 1.25 and 2.25.
    entry->untilNext = delay > 0 && std::isfinite(delay) ? delay : entry->interval;
    entry->remaining = times;
    Owner& o = ownerFor(owner);
    entry->paused = paused || o.paused;
    o.timers.push_back(entry.get());
    if (updating_) {
        pending_.push_back(std::move(entry));
    } else {
        timers_.push_back(std::move(entry));
    }
}

void Scheduler::scheduleOnce(const void* owner, const std::string& key, Callback fn, float delay,
                             bool paused) {
    // A zero delay still waits for the next frame's update.
    schedule(owner, key, std::move(fn), 0, 1, std::max(0.0f, delay), paused);
}

void Scheduler::unschedule(const void* owner, const std::string& key) {
    Owner* o = findOwner(owner);
    if (o == nullptr) {
        return;
    }
    auto it = std::find_if(o->timers.begin(), o->timers.end(), [&](Entry* e) { return e->key == key; });
    if (it == o->timers.end()) {
        return;
    }
    kill(*it);
    o->timers.erase(it);
    dropOwnerIfEmpty(owner);
    if (!updating_) {
        compact();
    }
}

bool Scheduler::isScheduled(const void* owner, const std::string& key) const {
    Owner* o = findOwner(owner);
    return o != nullptr &&
           std::any_of(o->timers.begin(), o->timers.end(), [&](Entry* e) { return e->key == key; });
}

void Scheduler::unscheduleAll(const void* owner) {
    Owner* o = findOwner(owner);
    if (o == nullptr) {
        return;
    }
    if (o->update != nullptr) {
        kill(o->update);
    }
    for (Entry* e : o->timers) {
        kill(e);
    }
    owners_.erase(owner);
    if (!updating_) {
        compact();
    }
}

void Scheduler::unscheduleEverything() {
    // pending_ is included, so entries added earlier in the running update are cancelled before
    // they are ever called.
    for (auto* list : {&updates_, &timers_, &pending_}) {
        for (auto& e : *list) {
            kill(e.get());
        }
    }
    owners_.clear();
    if (!updating_) {
        compact();
    }
}

// The flag is copied into each entry so that update() needs no owner lookup. An owner without
// entries is not recorded, so pausing it has no effect on what it schedules later.
void Scheduler::pauseTarget(const void* owner) {
    if (Owner* o = findOwner(owner)) {
        o->paused = true;
        if (o->update != nullptr) {
            o->update->paused = true;
        }
        for (Entry* e : o->timers) {
            e->paused = true;
        }
    }
}

void Scheduler::resumeTarget(const void* owner) {
    if (Owner* o = findOwner(owner)) {
        o->paused = false;
        if (o->update != nullptr) {
            o->update->paused = false;
        }
        for (Entry* e : o->timers) {
            e->paused = false;
        }
    }
}

// Answers from a single entry, the per-frame update if there is one and otherwise the oldest
// timer. An entry scheduled as paused therefore counts even if pauseTarget() was not called.
bool Scheduler::isTargetPaused(const void* owner) const {
    Owner* o = findOwner(owner);
    if (o == nullptr) {
        return false;
    }
    if (o->update != nullptr) {
        return o->update->paused;
    }
    return !o->timers.empty() && o->timers.front()->paused;
}

void Scheduler::update(float dt) {
    if (!std::isfinite(dt) || dt < 0) {
        dt = 0;
    }
    dt *= timeScale_;
    // A callback that steps the scheduler again runs a nested update; only the outermost compacts,
    // so that the entries the outer loops hold stay alive.
    const bool outermost = !updating_;
    updating_ = true;
    // Index loops: callbacks may add (to pending_) and kill entries, never erase them here.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        Entry* e = updates_[i].get();
        if (!e->dead && !e->paused) {
            call(e, dt);
        }
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Entry* e = timers_[i].get();
        // A paused timer is skipped before its clocks move, so after resuming it still has the
        // same time to wait.
        if (e->dead || e->paused) {
            continue;
        }
        e->sinceLast += dt;
        e->untilNext -= dt;
        // A tiny tolerance: sums of float frame times land just short of round intervals.
        if (e->untilNext > 1e-6) {
            continue;
        }
        float since = static_cast<float>(e->sinceLast);
        e->sinceLast = 0;
        // Lateness is carried into the next wait: interval 0.5 with frames of 0.3 fires at 0.6 and
        // then waits 0.4. The floor of 0 limits a timer to one call per update, so after a long
        // frame the missed calls are not made up; the callback sees the full time through its
        // argument.
        e->untilNext = std::max(0.0, e->untilNext + e->interval);
        bool last = e->remaining != kForever && --e->remaining == 0;
        // The timer leaves its owner before its last call, so isScheduled() is already false
        // inside the callback, and scheduling the same key there creates a fresh entry.
        if (last) {
            Entry* outer = std::exchange(running_, e); // kill() keeps the callback for this call
            Owner* o = findOwner(e->owner);
            if (o != nullptr) {
                auto it = std::find(o->timers.begin(), o->timers.end(), e);
                if (it != o->timers.end()) {
                    o->timers.erase(it);
                }
            }
            kill(e);
            running_ = outer;
            dropOwnerIfEmpty(e->owner);
        }
        call(e, since);
    }
    if (outermost) {
        updating_ = false;
        compact();
    }
}

void Scheduler::compact() {
    if (!pending_.empty()) {
        for (auto& e : pending_) {
            // Entries cancelled while still waiting are not merged; clearing pending_ destroys
            // them.
            if (e->dead) {
                continue;
            }
            if (e->isUpdate) {
                int p = e->priority;
                auto at =
                    std::upper_bound(updates_.begin(), updates_.end(), p,
                                     [](int v, const std::unique_ptr<Entry>& x) { return v < x->priority; });
                updates_.insert(at, std::move(e));
            } else {
                timers_.push_back(std::move(e));
            }
        }
        pending_.clear();
    }
    if (dirty_) {
        auto dead = [](const std::unique_ptr<Entry>& e) { return !e || e->dead; };
        updates_.erase(std::remove_if(updates_.begin(), updates_.end(), dead), updates_.end());
        timers_.erase(std::remove_if(timers_.begin(), timers_.end(), dead), timers_.end());
        dirty_ = false;
    }
}

void Scheduler::runOnMainThread(std::function<void()> task) {
    MainQueue::shared().post(std::move(task));
}

} // namespace engine
