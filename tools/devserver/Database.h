// A small SQLite wrapper for the development server: one connection, cached prepared statements,
// typed rows and an immediate transaction guard. One thread at a time uses a connection; the
// server gives each request its own (DatabasePool).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace devserver {

using Value = std::variant<std::nullptr_t, int64_t, double, std::string>;

class Row {
  public:
    explicit Row(std::vector<Value> values) : values_(std::move(values)) {}
    int64_t integer(std::size_t i) const;  // 0 for null or text
    std::string text(std::size_t i) const; // "" for null; numbers as decimal text
    std::size_t size() const { return values_.size(); }

  private:
    std::vector<Value> values_;
};

class Database {
  public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating when missing) the file and applies the pending migrations. nullptr with a
    // message in error on failure.
    static std::unique_ptr<Database> open(const std::string& path, std::string& error);

    // Runs one statement with bound arguments; returns the number of changed rows, -1 on error.
    int run(const std::string& sql, const std::vector<Value>& args = {});
    std::vector<Row> rows(const std::string& sql, const std::vector<Value>& args = {});
    std::optional<Row> row(const std::string& sql, const std::vector<Value>& args = {});
    int64_t lastInsertId() const;
    const std::string& lastError() const { return lastError_; }
    int schemaVersion();

    bool inTransaction() const;

    // BEGIN IMMEDIATE on construction (a savepoint when a transaction is open already); rolls back
    // on destruction unless commit() succeeded.
    class Transaction {
      public:
        explicit Transaction(Database& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        bool commit();
        bool active() const { return active_; }

      private:
        Database& db_;
        bool nested_ = false;
        bool active_ = false;
    };

  private:
    explicit Database(sqlite3* db) : db_(db) {}
    bool migrate(std::string& error);
    bool execScript(const std::string& sql);
    sqlite3_stmt* prepare(const std::string& sql);
    bool bind(sqlite3_stmt* stmt, const std::vector<Value>& args);

    sqlite3* db_;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
    std::string lastError_;
};

} // namespace devserver
