/*
 * Opens one SQLite connection, brings its schema up to date and runs statements on it. Queries
 * pass through the same steps: fetch or compile the cached statement, bind the arguments, step to
 * the end and reset it for the next use. Failures come back as return values with the message left
 * in lastError_, which a later success does not clear. Transactions are scope guards built on the
 * same run call, and they nest through savepoints.
 */
#include "Database.h"

#include "Migrations.h"

#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace devserver {

namespace {

// Another connection holds the write lock: wait in short steps. Writers hold it for tens of
// microseconds, and SQLite's own busy timeout sleeps in steps of up to 100 ms, which left
// requests idle long after the lock was free. Gives up after about five seconds.
int waitForLock(void*, int attempt) {
    // 200 steps of 20 us cover the first 4 ms, and 5000 steps of 1 ms the remaining five seconds.
    // Sleeps can overrun, so the real wait may be longer.
    constexpr int kShortSteps = 200; // 20 us each, then 1 ms steps
    constexpr int kAttempts = kShortSteps + 5000;
    if (attempt >= kAttempts) {
        // Zero tells SQLite to stop retrying, and the waiting statement then fails with
        // SQLITE_BUSY.
        return 0;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(attempt < kShortSteps ? 20 : 1000));
    return 1;
}

} // namespace

// Reals are cut toward zero, so 2.9 gives 2. Text is not parsed: a stored "42" gives 0, as does an
// index past the last column.
int64_t Row::integer(std::size_t i) const {
    if (i >= values_.size()) {
        return 0;
    }
    if (const auto* v = std::get_if<int64_t>(&values_[i])) {
        return *v;
    }
    if (const auto* d = std::get_if<double>(&values_[i])) {
        return static_cast<int64_t>(*d);
    }
    return 0;
}

std::string Row::text(std::size_t i) const {
    if (i >= values_.size()) {
        return {};
    }
    if (const auto* s = std::get_if<std::string>(&values_[i])) {
        return *s;
    }
    if (const auto* v = std::get_if<int64_t>(&values_[i])) {
        return std::to_string(*v);
    }
    if (const auto* d = std::get_if<double>(&values_[i])) {
        // Six decimals are always written: 1.5 becomes "1.500000".
        return std::to_string(*d);
    }
    return {};
}

Database::~Database() {
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // unfinalized ones.
    for (auto& [sql, stmt] : cache_) {
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db_);
}

std::unique_ptr<Database> Database::open(const std::string& path, std::string& error) {
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error =
            "cannot open database " + path + ": " + (handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
        // SQLite may hand back a handle even when opening fails. It carries the error message and
        // still has to be closed; closing null does nothing.
        sqlite3_close(handle);
        return nullptr;
    }
    sqlite3_busy_handler(handle, waitForLock, nullptr);
    std::unique_ptr<Database> db(new Database(handle));
    // WAL keeps readers (the developer's sqlite3 shell) from blocking the server; NORMAL is still
    // durable across a crash of the process.
    if (!db->execScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;")) {
        error = "cannot configure database: " + db->lastError_;
        return nullptr;
    }
    if (!db->migrate(error)) {
        return nullptr;
    }
    return db;
}

// Takes several statements in one string, which prepare cannot do since it compiles only the
// first. Nothing here is cached or bound.
bool Database::execScript(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        lastError_ = message ? message : "unknown error";
        sqlite3_free(message);
        return false;
    }
    return true;
}

int Database::schemaVersion() {
    auto r = row("PRAGMA user_version");
    return r ? static_cast<int>(r->integer(0)) : -1;
}

// user_version counts the steps already applied. At version 3 with five steps, indexes 3 and 4 run
// and the version ends at 5. Steps are therefore known by position: new ones belong at the end,
// and reordering or removing old ones would make existing databases skip or repeat work.
bool Database::migrate(std::string& error) {
    const auto& steps = migrations();
    int version = schemaVersion();
    if (version < 0) {
        error = "cannot read schema version: " + lastError_;
        return false;
    }
    if (version > static_cast<int>(steps.size())) {
        error = "database schema " + std::to_string(version) + " is newer than this server (" +
                std::to_string(steps.size()) + ")";
        return false;
    }
    for (std::size_t i = static_cast<std::size_t>(version); i < steps.size(); ++i) {
        Transaction tx(*this);
        if (!tx.active() || !execScript(steps[i]) ||
            !execScript("PRAGMA user_version=" + std::to_string(i + 1)) || !tx.commit()) {
            error = "migration " + std::to_string(i + 1) + " failed: " + lastError_;
            return false;
        }
    }
    return true;
}

// The cache is keyed by the exact SQL text and owns the statements, so callers must not finalize
// them. Values belong in the arguments: writing them into the text would add a new entry for each
// one.
sqlite3_stmt* Database::prepare(const std::string& sql) {
    auto it = cache_.find(sql);
    if (it != cache_.end()) {
        // Binding to a statement that is still mid-run is an error, so the reset comes first.
        // Clearing makes parameters left out of this call NULL instead of keeping the last call's
        // values.
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        lastError_ = sqlite3_errmsg(db_);
        return nullptr;
    }
    cache_.emplace(sql, stmt);
    return stmt;
}

bool Database::bind(sqlite3_stmt* stmt, const std::vector<Value>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // SQLite numbers parameters from 1, so args[0] goes to the first one.
        int index = static_cast<int>(i + 1);
        int rc = SQLITE_OK;
        if (const auto* v = std::get_if<int64_t>(&args[i])) {
            rc = sqlite3_bind_int64(stmt, index, *v);
        } else if (const auto* d = std::get_if<double>(&args[i])) {
            rc = sqlite3_bind_double(stmt, index, *d);
        } else if (const auto* s = std::get_if<std::string>(&args[i])) {
            // SQLITE_TRANSIENT makes SQLite copy the text, since the cached statement outlives the
            // caller's arguments.
            rc = sqlite3_bind_text(stmt, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(stmt, index);
        }
        if (rc != SQLITE_OK) {
            lastError_ = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

// An error yields an empty list, or the rows read before it, with the reason in lastError_. An
// empty result alone does not tell "no match" from "failed".
std::vector<Row> Database::rows(const std::string& sql, const std::vector<Value>& args) {
    std::vector<Row> out;
    sqlite3_stmt* stmt = prepare(sql);
    if (!stmt || !bind(stmt, args)) {
        return out;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        int n = sqlite3_column_count(stmt);
        std::vector<Value> values;
        values.reserve(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                values.emplace_back(static_cast<int64_t>(sqlite3_column_int64(stmt, c)));
                break;
            case SQLITE_FLOAT:
                values.emplace_back(sqlite3_column_double(stmt, c));
                break;
            case SQLITE_NULL:
                values.emplace_back(nullptr);
                break;
            // Text and blobs both land here. Taking the length from SQLite keeps embedded zero
            // bytes, which a plain C string would cut off.
            default: {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                values.emplace_back(
                    std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
            }
            }
        }
        out.emplace_back(std::move(values));
    }
    if (rc != SQLITE_DONE) {
        lastError_ = sqlite3_errmsg(db_);
    }
    sqlite3_reset(stmt);
    return out;
}

std::optional<Row> Database::row(const std::string& sql, const std::vector<Value>& args) {
    // Reads the entire result before keeping its first row, so a query that can match many rows
    // should carry its own LIMIT.
    auto all = rows(sql, args);
    if (all.empty()) {
        return std::nullopt;
    }
    return std::move(all.front());
}

int Database::run(const std::string& sql, const std::vector<Value>& args) {
    sqlite3_stmt* stmt = prepare(sql);
    if (!stmt || !bind(stmt, args)) {
        return -1;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) {
        lastError_ = sqlite3_errmsg(db_);
        return -1;
    }
    return sqlite3_changes(db_);
}

// Per connection, so read it before the next insert on the same one.
int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

Database::Transaction::Transaction(Database& db) : db_(db) {
    // Inside a transaction already (a group of requests sharing one commit): a savepoint, which
    // commits or rolls back this part alone.
    nested_ = db_.inTransaction();
    // IMMEDIATE takes the write lock here, so any waiting happens before the first read and not
    // halfway through. If it fails, active_ stays false and callers must not go on.
    active_ = db_.run(nested_ ? "SAVEPOINT part" : "BEGIN IMMEDIATE") >= 0;
}

Database::Transaction::~Transaction() {
    if (!active_) {
        return;
    }
    if (nested_) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then removes it.
        // All levels share one name, and SQLite picks the innermost, so guards must end in reverse
        // order of creation.
        db_.run("ROLLBACK TO part");
        db_.run("RELEASE part");
    } else {
        db_.run("ROLLBACK");
    }
}

bool Database::Transaction::commit() {
    if (!active_) {
        return false;
    }
    // Releasing a savepoint only merges its changes into the outer transaction, which can still
    // roll them back.
    if (db_.run(nested_ ? "RELEASE part" : "COMMIT") < 0) {
        return false; // the destructor rolls back
    }
    active_ = false;
    return true;
}

// SQLite switches autocommit off while a transaction is open, and back on if an error makes it
// roll back by itself.
bool Database::inTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

} // namespace devserver
