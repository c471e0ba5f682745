/*
 * Wraps one SQLite connection and its prepared statements, turning SQLite error codes into
 * DatabaseError. Statement covers one query from binding to reading columns and finalises it on
 * destruction. Transaction takes the connection's lock, then begins, and rolls back on destruction
 * unless Commit succeeded.
 */
#include "server/Database.h"

#include "server/PrivateFiles.h"

namespace Quor::Server {

namespace {
// Reads the connection's latest error, so it must run before another call on the same connection
// replaces it.
[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}
} // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : _db(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_stmt, nullptr) != SQLITE_OK)
        Fail(db, "prepare");
}

Statement::~Statement() { sqlite3_finalize(_stmt); }

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(_stmt, index, value) != SQLITE_OK) Fail(_db, "bind");
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    if (sqlite3_bind_double(_stmt, index, value) != SQLITE_OK) Fail(_db, "bind");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be bound and die
    // before Step.
    if (sqlite3_bind_text(_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        Fail(_db, "bind");
    return *this;
}

Statement& Statement::Bind(int index, const std::optional<std::string>& value) {
    return value ? Bind(index, std::string_view(*value)) : BindNull(index);
}

Statement& Statement::BindNull(int index) {
    if (sqlite3_bind_null(_stmt, index) != SQLITE_OK) Fail(_db, "bind");
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(_db, "step");
}

int Statement::Run() {
    while (Step()) {}
    // SQLite reports the rows of the latest INSERT, UPDATE or DELETE, so the result means nothing
    // after a SELECT.
    return sqlite3_changes(_db);
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(_stmt, column) == SQLITE_NULL; }
std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(_stmt, column); }
double Statement::Real(int column) const { return sqlite3_column_double(_stmt, column); }

std::string Statement::Text(int column) const {
    const auto* text = sqlite3_column_text(_stmt, column);
    // NULL and empty text look the same here; OptionalText tells them apart.
    if (!text) return {};
    // The byte count is asked after the text, so it fits the UTF-8 form, and zero bytes inside the
    // text are kept.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column)));
}

std::optional<std::string> Statement::OptionalText(int column) const {
    if (IsNull(column)) return std::nullopt;
    return Text(column);
}

Database::Database(const std::filesystem::path& file) {
    // SQLite gives its journal and WAL files the database file's mode.
    PrivateFiles::Restrict(file);
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path companion = file.string() + suffix;
        if (std::filesystem::exists(companion)) PrivateFiles::Restrict(companion);
    }
    if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails; its message must be
        // copied before closing.
        std::string message = _db ? sqlite3_errmsg(_db) : "open failed";
        sqlite3_close(_db);
        _db = nullptr;
        throw DatabaseError("open " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(_db, 5000);
    {
        // The pragma answers with a row; reading it tells whether WAL really took.
        Statement mode(_db, "PRAGMA journal_mode=WAL");
        if (mode.Step()) _journalMode = mode.Text(0);
    }
    // SQLite sets foreign key checks per connection, so they are switched on at each open.
    ExecScript("PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
}

Database::~Database() {
    if (_db) sqlite3_close_v2(_db);
}

void Database::ExecScript(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "exec failed";
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

// The mutex is recursive, so a thread may lock again inside a transaction, but a second
// Transaction there would throw, as SQLite does not nest BEGIN.
Database::Transaction::Transaction(Database& db) : _db(db), _lock(db._mutex) { _db.ExecScript("BEGIN IMMEDIATE"); }

Database::Transaction::~Transaction() {
    if (!_done) {
        try {
            // An exception leaving a destructor would end the process, so a failed rollback is
            // swallowed. The lock is released only after this body.
            _db.ExecScript("ROLLBACK");
        } catch (...) {}
    }
}

void Database::Transaction::Commit() {
    _db.ExecScript("COMMIT");
    // Set after COMMIT has succeeded, so a commit that throws is still rolled back.
    _done = true;
}

} // namespace Quor::Server
