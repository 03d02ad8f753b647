#include "GroupCommit.h"

#include <algorithm>

namespace devserver {

Answer GroupCommit::run(const Job& job) {
    Entry mine{&job, {}, false};
    std::unique_lock<std::mutex> lock(mutex_);
    queue_.push_back(&mine);
    while (!mine.done) {
        if (leading_) {
            finished_.wait(lock);
            continue;
        }
        // This request leads the next group: the oldest queued ones (its own among them unless more
        // than a group are waiting; then it leads again).
        leading_ = true;
        const std::size_t n = std::min(queue_.size(), kMaxGroup);
        std::vector<Entry*> group(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
        lock.unlock();
        runGroup(group);
        lock.lock();
        for (Entry* e : group) {
            e->done = true;
        }
        leading_ = false;
        finished_.notify_all();
    }
    return std::move(mine.answer);
}

void GroupCommit::runGroup(const std::vector<Entry*>& group) {
    auto db = pool_.writer();
    Database::Transaction tx(*db);
    if (!tx.active()) {
        for (Entry* e : group) {
            e->answer = Answer::error(kInternal, "The server is busy, please try again");
        }
        return;
    }
    for (Entry* e : group) {
        // A handler that throws leaves nothing of its part behind.
        Database::Transaction part(*db);
        try {
            e->answer = (*e->job)(*db);
            part.commit();
        } catch (const std::exception&) {
            e->answer = Answer::error(kInternal, "The server failed");
        }
    }
    if (!tx.commit()) {
        for (Entry* e : group) {
            e->answer = Answer::error(kInternal, "The server failed, nothing was changed");
        }
    }
}

} // namespace devserver
