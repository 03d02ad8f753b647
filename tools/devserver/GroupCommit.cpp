#include "GroupCommit.h"

#include <algorithm>

namespace devserver {

Answer GroupCommit::run(const Job& job) {
    Entry mine{&job, {}, false, false, {}};
    std::unique_lock<std::mutex> lock(mutex_);
    queue_.push_back(&mine);
    if (!leading_) {
        leading_ = true;
        mine.leads = true;
    }
    mine.wake.wait(lock, [&] { return mine.done || mine.leads; });
    // Leading: run the oldest queued requests as one group, until this one is done too (more than
    // a group may be waiting), then hand the lead to the oldest request still waiting.
    while (!mine.done) {
        const auto n = static_cast<std::ptrdiff_t>(std::min(queue_.size(), kMaxGroup));
        std::vector<Entry*> group(queue_.begin(), queue_.begin() + n);
        queue_.erase(queue_.begin(), queue_.begin() + n);
        lock.unlock();
        runGroup(group);
        lock.lock();
        for (Entry* e : group) {
            e->done = true;
            if (e != &mine) {
                e->wake.notify_one();
            }
        }
    }
    if (mine.leads) {
        if (queue_.empty()) {
            leading_ = false;
        } else {
            queue_.front()->leads = true;
            queue_.front()->wake.notify_one();
        }
    }
    return std::move(mine.answer);
}

void GroupCommit::runGroup(const std::vector<Entry*>& group) {
    auto db = pool_.writer();
    Database::Transaction tx(*db);
    if (!tx.active()) {
        for (Entry* e : group) {
            e->answer = Answer::busy();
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
