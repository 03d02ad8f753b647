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

std::size_t MainQueue::drain() {
    std::unique_lock lock(mutex_);
    if (tasks_.empty()) {
        return 0; // before making a batch: even an empty deque allocates, and an idle frame must not
    }
    std::deque<Task> batch;
    batch.swap(tasks_);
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
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(tasks_);
}

void MainQueue::reopen() {
    std::lock_guard lock(mutex_);
    closed_ = false;
}

std::size_t MainQueue::pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

} // namespace engine
