// Connections to the server's one database file. Requests that only read each get a connection of
// their own and run in parallel (in WAL mode readers never wait for the writer). Requests that
// write share one writer connection, one holder at a time (GroupCommit runs them there in groups):
// SQLite admits one writer at a time anyway, and queueing for it here keeps that connection's page
// cache warm and spares the waiting requests SQLite's sleeping busy handler. Correctness never
// rests on that queue: every read-then-write is one SQLite transaction, so a write on a reader
// connection (a test's, the developer's shell) is still exact.
// A thread of the pool copies the write-ahead log back into the database file (a checkpoint, with
// its file sync) beside the writer, which therefore never stalls the requests waiting for it.
#pragma once

#include "Database.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devserver {

class DatabasePool {
  public:
    ~DatabasePool();
    DatabasePool(const DatabasePool&) = delete;
    DatabasePool& operator=(const DatabasePool&) = delete;

    // Opens the writer connection, which migrates the schema. nullptr with a message on failure.
    static std::unique_ptr<DatabasePool> open(const std::string& path, std::string& error);

    // One connection for the holder alone until the lease ends.
    class Lease {
      public:
        Lease(Lease&&) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        explicit operator bool() const { return db_ != nullptr; }
        Database& operator*() const { return *db_; }
        Database* operator->() const { return db_; }

      private:
        friend class DatabasePool;
        Lease() = default;
        DatabasePool* pool_ = nullptr;
        std::unique_ptr<Database> owned_; // a reader connection, given back at the end
        std::unique_lock<std::mutex> writing_;
        Database* db_ = nullptr;
    };

    // A free reader connection, or a new one when all are in use; empty (false) when none opens.
    Lease reader();
    // The writer connection, once the requests writing before this one are done.
    Lease writer();

  private:
    DatabasePool(std::string path, std::unique_ptr<Database> writer)
        : path_(std::move(path)), writer_(std::move(writer)) {}
    void giveBack(std::unique_ptr<Database> db);
    void checkpointLoop(std::unique_ptr<Database> db);

    const std::string path_;
    std::unique_ptr<Database> writer_;
    std::mutex writerMutex_; // held by the one request using writer_
    std::mutex freeMutex_;   // guards free_
    std::vector<std::unique_ptr<Database>> free_;
    std::mutex stopMutex_; // guards stopping_
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread checkpointer_;
};

} // namespace devserver
