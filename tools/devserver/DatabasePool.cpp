/*
 * Hands out database connections as leases and runs a background thread that checkpoints the log.
 * Reader leases take a connection from a free list and return it on destruction; the writer lease
 * instead holds a mutex around one fixed connection. Leases point back to the pool, so they must
 * end before it does.
 */
#include "DatabasePool.h"

#include <chrono>

namespace devserver {

namespace {

constexpr auto kCheckpointEvery = std::chrono::milliseconds(100);

} // namespace

DatabasePool::~DatabasePool() {
    {
        // Setting the flag under the mutex keeps the thread from missing the wake-up between its
        // check and its wait. The join must finish before the members that thread uses are
        // destroyed.
        std::lock_guard<std::mutex> lock(stopMutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    if (checkpointer_.joinable()) {
        checkpointer_.join();
    }
}

std::unique_ptr<DatabasePool> DatabasePool::open(const std::string& path, std::string& error) {
    // The writer opens first and migrates, so the second connection finds the schema current. If
    // either open fails, error is already filled and the writer is not touched.
    auto writer = Database::open(path, error);
    auto checkpoints = writer ? Database::open(path, error) : nullptr;
    // The writer no longer copies the log back itself when it commits.
    if (!checkpoints || writer->run("PRAGMA wal_autocheckpoint = 0") < 0) {
        if (error.empty()) {
            error = "cannot configure database: " + writer->lastError();
        }
        return nullptr;
    }
    std::unique_ptr<DatabasePool> pool(new DatabasePool(path, std::move(writer)));
    // The thread's raw pool pointer holds because the pool sits on the heap and its destructor
    // joins. The connection moves into the loop and closes when that returns.
    pool->checkpointer_ = std::thread(
        [p = pool.get(), db = std::move(checkpoints)]() mutable { p->checkpointLoop(std::move(db)); });
    return pool;
}

void DatabasePool::checkpointLoop(std::unique_ptr<Database> db) {
    std::unique_lock<std::mutex> lock(stopMutex_);
    while (!stop_.wait_for(lock, kCheckpointEvery, [this] { return stopping_; })) {
        // Released during the copy so that the destructor can set its flag meanwhile.
        lock.unlock();
        // PASSIVE: copies what no reader still needs, without waiting for the writer or readers.
        db->run("PRAGMA wal_checkpoint(PASSIVE)");
        lock.lock();
    }
}

DatabasePool::Lease::~Lease() {
    // Empty for writer leases and for leases that were moved from, so a connection is returned
    // once.
    if (owned_) {
        pool_->giveBack(std::move(owned_));
    }
}

DatabasePool::Lease DatabasePool::reader() {
    Lease lease;
    lease.pool_ = this;
    {
        std::lock_guard<std::mutex> lock(freeMutex_);
        if (!free_.empty()) {
            lease.owned_ = std::move(free_.back());
            free_.pop_back();
        }
    }
    // The list has no limit: it grows to the highest number of readers ever in use together, and
    // those connections stay open until the pool ends.
    if (!lease.owned_) {
        // Opened outside the lock; the schema is current, so this only configures the connection.
        std::string error;
        lease.owned_ = Database::open(path_, error);
    }
    lease.db_ = lease.owned_.get();
    return lease;
}

DatabasePool::Lease DatabasePool::writer() {
    Lease lease;
    lease.pool_ = this;
    // Blocks until the current holder's lease ends. A thread that already holds the writer must
    // not ask for it again, or it would wait for itself.
    lease.writing_ = std::unique_lock<std::mutex>(writerMutex_);
    lease.db_ = writer_.get();
    return lease;
}

// The connection comes back as it stands, cached statements included, so transactions on it must
// end before the lease.
void DatabasePool::giveBack(std::unique_ptr<Database> db) {
    std::lock_guard<std::mutex> lock(freeMutex_);
    free_.push_back(std::move(db));
}

} // namespace devserver
