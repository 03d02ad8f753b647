// Writing requests share commits. A commit (with its BEGIN) was most of the time a writing request
// held the writer connection, and SQLite admits one writer at a time anyway; so the request that
// finds the writer free runs every writing request queued by then, each in a savepoint of its own,
// inside one transaction with one commit, and each request answers only once that commit is done.
// A handler's own Database::Transaction becomes a savepoint inside the group's transaction: it
// still commits or rolls back its part alone. When the group's commit fails, nothing of it was
// stored and every request of the group answers errno 12.
#pragma once

#include "Answer.h"
#include "DatabasePool.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace devserver {

class GroupCommit {
  public:
    explicit GroupCommit(DatabasePool& pool) : pool_(pool) {}

    using Job = std::function<Answer(Database&)>;
    // Runs job on the writer connection; returns its answer once its group has committed.
    Answer run(const Job& job);

  private:
    struct Entry {
        const Job* job;
        Answer answer;
        bool done = false;
        bool leads = false;           // runs the next group
        std::condition_variable wake; // each request is woken alone: once done, or to lead
    };
    void runGroup(const std::vector<Entry*>& group);

    static constexpr std::size_t kMaxGroup = 64;
    DatabasePool& pool_;
    std::mutex mutex_; // guards queue_, leading_ and every Entry's done and leads (done is set once
                       // its answer is written)
    std::vector<Entry*> queue_;
    bool leading_ = false; // a request is running a group or has been told to run the next one
};

} // namespace devserver
