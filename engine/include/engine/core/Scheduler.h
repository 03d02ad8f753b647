// Time-driven callbacks for the frame step: per-frame updates and interval timers keyed by an owner
// (normally a node) and a name, one-shot delays, and a hand-off of work to the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
  public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kForever = UINT32_MAX;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Called every frame with the frame's dt; lower priority runs first, equal priorities in the order
    // they were scheduled. One per owner: scheduling again replaces the callback.
    void scheduleUpdate(const void* owner, Callback fn, int priority = 0, bool paused = false);
    void unscheduleUpdate(const void* owner);
    bool isUpdateScheduled(const void* owner) const;

    // Calls fn `times` times (kForever: until unscheduled): first after `delay` (when positive,
    // otherwise after `interval`), then every `interval` seconds (0: every frame). At most one call per
    // frame; the time left over carries into the next interval, so a timer does not drift. fn gets the
    // time since its previous call. An existing (owner, key) is replaced.
    void schedule(const void* owner, const std::string& key, Callback fn, float interval,
                  unsigned times = kForever, float delay = 0, bool paused = false);
    // One call after `delay` seconds.
    void scheduleOnce(const void* owner, const std::string& key, Callback fn, float delay,
                      bool paused = false);
    void unschedule(const void* owner, const std::string& key);
    bool isScheduled(const void* owner, const std::string& key) const;
    // Removes the owner's update and timers.
    void unscheduleAll(const void* owner);
    // Removes everything (director reset).
    void unscheduleEverything();

    // A paused owner's update and timers keep their state and do not advance.
    void pauseTarget(const void* owner);
    void resumeTarget(const void* owner);
    bool isTargetPaused(const void* owner) const;

    // Multiplies every dt given to update (1 by default; 0 freezes time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // One frame: updates by priority, then timers in the order they were scheduled. Callbacks may
    // schedule and unschedule anything, themselves included; new entries start on the next frame.
    void update(float dt);

    // Posts work to the main thread from any thread (engine::MainQueue); it runs at the start of a
    // later frame step.
    static void runOnMainThread(std::function<void()> task);

  private:
    struct Owner;
    struct Entry;
    Owner& ownerFor(const void* owner);
    Owner* findOwner(const void* owner) const;
    void kill(Entry* entry);
    void call(Entry* entry, float dt);
    void dropOwnerIfEmpty(const void* owner);
    void compact();

    std::unordered_map<const void*, std::unique_ptr<Owner>> owners_;
    std::vector<std::unique_ptr<Entry>> updates_; // sorted by priority, stable
    std::vector<std::unique_ptr<Entry>> timers_;  // in the order scheduled
    std::vector<std::unique_ptr<Entry>> pending_; // added during update()
    bool updating_ = false;
    bool dirty_ = false;
    Entry* running_ = nullptr; // the entry whose callback runs now
    float timeScale_ = 1;
};

} // namespace engine
