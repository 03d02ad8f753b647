#include "DatabasePool.h"

namespace devserver {

DatabasePool::~DatabasePool() = default;

std::unique_ptr<DatabasePool> DatabasePool::open(const std::string& path, std::string& error) {
    auto writer = Database::open(path, error);
    if (!writer) {
        return nullptr;
    }
    return std::unique_ptr<DatabasePool>(new DatabasePool(path, std::move(writer)));
}

DatabasePool::Lease::~Lease() {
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
    lease.writing_ = std::unique_lock<std::mutex>(writerMutex_);
    lease.db_ = writer_.get();
    return lease;
}

void DatabasePool::giveBack(std::unique_ptr<Database> db) {
    std::lock_guard<std::mutex> lock(freeMutex_);
    free_.push_back(std::move(db));
}

} // namespace devserver
