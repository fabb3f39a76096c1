/*
 * Wraps one SQLite prepared statement from compiling to finalizing, and turns a failed prepare or
 * step into an exception. Callers bind, step, read the current row's columns, then reset before
 * binding again.
 */
#include "server/Statement.h"

#include <stdexcept>

namespace hcserver {

Statement::Statement(sqlite3* db, std::string_view sql) : _db(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_stmt, nullptr) != SQLITE_OK) {
        throw std::runtime_error(std::string("database: cannot prepare: ") + sqlite3_errmsg(db));
    }
}

Statement::~Statement() {
    if (_stmt) sqlite3_finalize(_stmt);
}

Statement::Statement(Statement&& other) noexcept : _db(other._db), _stmt(other._stmt) {
    // Without this, both destructors would finalize the same statement.
    other._stmt = nullptr;
}

Statement& Statement::bind(int index, std::int64_t value) {
    sqlite3_bind_int64(_stmt, index, value);
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the viewed text need not outlive this
    // call.
    sqlite3_bind_text(_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bindNull(int index) {
    sqlite3_bind_null(_stmt, index);
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(_db));
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    sqlite3_reset(_stmt);
    // sqlite3_reset alone keeps the bound values, which would carry over into the next run.
    sqlite3_clear_bindings(_stmt);
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(_stmt, column);
}

// NULL and an empty text both give an empty string; isNull tells them apart.
std::string Statement::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    if (!p) return {};
    return std::string(p, static_cast<size_t>(sqlite3_column_bytes(_stmt, column)));
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(_stmt, column) == SQLITE_NULL;
}

}  // namespace hcserver
