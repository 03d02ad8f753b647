// A thread-safe queue of work for the main thread. Worker threads post; the director drains the
// queue once per frame, so posted work always runs on a later frame than the one that posted it.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>

namespace engine {

class MainQueue {
  public:
    using Task = std::function<void()>;

    static MainQueue& shared();

    using Clock = std::chrono::steady_clock;

    // Safe from any thread. Dropped (and destroyed on the posting thread) once the queue is closed.
    void post(Task task);
    // Safe from any thread: the task joins the first drain that begins `delay` or more after now (so a
    // pause never blocks a thread and costs nothing while it waits). Tasks due at the same time keep
    // the order they were posted in. Dropped like post() once the queue is closed.
    void postAfter(Clock::duration delay, Task task);
    // Main thread: runs the tasks that were queued when the call began, then the delayed ones that are
    // due; tasks they post wait. A task that throws is logged and the others still run. Returns how
    // many ran.
    std::size_t drain();
    // Shutdown: discards what is queued and refuses new work.
    void close();
    void reopen();
    // Tasks waiting for a drain, delayed ones included.
    std::size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::deque<Task> tasks_;
    std::multimap<Clock::time_point, Task> delayed_; // by due time
    bool closed_ = false;
};

} // namespace engine
