#pragma once
// The server's SQLite store: one connection in WAL mode shared by all request threads behind one
// lock, so every request runs as one serialised transaction. SQL goes only through prepared
// statements with bound parameters.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Quor::Server {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds by 1-based index; returns *this so calls chain.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view value);
    Statement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const std::optional<std::string>& value);
    Statement& BindNull(int index);

    // True while a row is available.
    bool Step();
    // Runs to completion; returns the number of changed rows.
    int Run();

    bool IsNull(int column) const;
    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    std::optional<std::string> OptionalText(int column) const;

private:
    sqlite3* _db = nullptr;
    sqlite3_stmt* _stmt = nullptr;
};

class Database {
public:
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Statement Prepare(std::string_view sql) { return Statement(_db, sql); }
    // For schema text only (no outside input).
    void ExecScript(const char* sql);
    std::int64_t LastInsertId() const { return sqlite3_last_insert_rowid(_db); }
    std::string journalMode() const { return _journalMode; }

    // Holds the connection and an immediate transaction; rolls back unless committed.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        Database& _db;
        std::unique_lock<std::recursive_mutex> _lock;
        bool _done = false;
    };

    // Reads under the lock, without a transaction (for checks outside requests and tests).
    std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(_mutex); }

private:
    sqlite3* _db = nullptr;
    std::recursive_mutex _mutex;
    std::string _journalMode;
};

} // namespace Quor::Server
