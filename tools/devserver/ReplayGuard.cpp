/*
 * Lets each envelope through once and gives its repeats the stored answer. A Fresh result from
 * admit() obliges the caller to call finish() with the same digest, since repeats block until
 * then. entries_, byTime_ and horizon_ change together under mutex_.
 */
#include "ReplayGuard.h"

namespace devserver {

int64_t ReplayGuard::nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Drops envelopes from the oldest time stamp on, until the oldest is inside the window and the
// count fits. An unfinished one ends the sweep, so the count can exceed the limit for a while.
void ReplayGuard::forget(int64_t now) {
    const int64_t oldest = now - limits_.window.count();
    for (auto it = byTime_.begin(); it != byTime_.end();) {
        if (it->first >= oldest && entries_.size() <= limits_.remembered) {
            break;
        }
        auto entry = entries_.find(it->second);
        if (entry != entries_.end() && !entry->second.done) {
            break; // still being carried out: its repeats wait for it
        }
        // Raised with every removal, so that a forgotten envelope is refused by admit() and not
        // taken for a fresh one.
        horizon_ = std::max(horizon_, it->first);
        if (entry != entries_.end()) {
            entries_.erase(entry);
        }
        it = byTime_.erase(it);
    }
}

ReplayGuard::Admission ReplayGuard::admit(const std::string& digest, int64_t tsMillis) {
    const int64_t now = nowMillis();
    const int64_t window = limits_.window.count();
    std::unique_lock<std::mutex> lock(mutex_);
    forget(now);
    Admission out;
    if (tsMillis < now - window || tsMillis > now + window || tsMillis <= horizon_) {
        out.verdict = Verdict::OutsideWindow;
        return out;
    }
    auto [it, inserted] = entries_.try_emplace(digest);
    if (inserted) {
        it->second.ts = tsMillis;
        byTime_.emplace(tsMillis, digest);
        return out;
    }
    finished_.wait(lock, [&] {
        auto found = entries_.find(digest);
        return found == entries_.end() || found->second.done;
    });
    // Looked up again because the wait releases mutex_, and another thread's forget() may have
    // erased the entry.
    auto found = entries_.find(digest);
    if (found == entries_.end()) {
        out.verdict = Verdict::OutsideWindow; // forgotten while waiting: too old by now
        return out;
    }
    out.verdict = Verdict::Repeat;
    out.answer = found->second.answer;
    out.uid = found->second.uid;
    return out;
}

void ReplayGuard::finish(const std::string& digest, const Answer& answer, const std::string& uid) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = entries_.find(digest);
        if (it == entries_.end()) {
            return;
        }
        it->second.done = true;
        it->second.answer = answer;
        it->second.uid = uid;
    }
    finished_.notify_all();
}

} // namespace devserver
