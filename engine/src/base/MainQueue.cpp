#include "engine/base/MainQueue.h"

#include "engine/base/Log.h"

#include <exception>
#include <string>

namespace engine {

MainQueue& MainQueue::shared() {
    static MainQueue queue;
    return queue;
}

void MainQueue::post(Task task) {
    std::lock_guard lock(mutex_);
    if (!closed_) {
        tasks_.push_back(std::move(task));
    }
}

void MainQueue::postAfter(Clock::duration delay, Task task) {
    const Clock::time_point due = Clock::now() + delay;
    std::lock_guard lock(mutex_);
    if (!closed_) {
        delayed_.emplace(due, std::move(task)); // after those already due at the same time
    }
}

std::size_t MainQueue::drain() {
    std::unique_lock lock(mutex_);
    const auto due = delayed_.upper_bound(Clock::now());
    if (tasks_.empty() && due == delayed_.begin()) {
        return 0; // before making a batch: even an empty deque allocates, and an idle frame must not
    }
    std::deque<Task> batch;
    batch.swap(tasks_);
    for (auto it = delayed_.begin(); it != due; ++it) {
        batch.push_back(std::move(it->second));
    }
    delayed_.erase(delayed_.begin(), due);
    lock.unlock();
    for (auto& task : batch) {
        // A task that throws is a fault of its own; the rest of the batch still runs, and the
        // exception never reaches the frame loop.
        try {
            task();
        } catch (const std::exception& e) {
            logError(std::string("main queue: a task threw: ") + e.what());
        } catch (...) {
            logError("main queue: a task threw a value that is not an exception");
        }
    }
    return batch.size();
}

void MainQueue::close() {
    std::deque<Task> dropped;
    std::multimap<Clock::time_point, Task> droppedDelayed;
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(tasks_);
    droppedDelayed.swap(delayed_);
}

void MainQueue::reopen() {
    std::lock_guard lock(mutex_);
    closed_ = false;
}

std::size_t MainQueue::pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size() + delayed_.size();
}

} // namespace engine
