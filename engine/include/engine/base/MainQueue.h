// A thread-safe queue of work for the main thread. Worker threads post; the director drains the
// queue once per frame, so posted work always runs on a later frame than the one that posted it.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainQueue {
  public:
    using Task = std::function<void()>;

    static MainQueue& shared();

    // Safe from any thread. Dropped (and destroyed on the posting thread) once the queue is closed.
    void post(Task task);
    // Main thread: runs the tasks that were queued when the call began; tasks they post wait. A task
    // that throws is logged and the others still run. Returns how many ran.
    std::size_t drain();
    // Shutdown: discards what is queued and refuses new work.
    void close();
    void reopen();
    std::size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::deque<Task> tasks_;
    bool closed_ = false;
};

} // namespace engine
