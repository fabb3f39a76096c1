/*
 * Opens and configures one SQLite connection, then runs SQL on it either directly through exec()
 * or through statements kept prepared by their text. cached() records each statement it hands out,
 * and resetCached() later resets exactly those, so it has to be called regularly or the record
 * keeps growing.
 */
#include "server/Database.h"

#include <stdexcept>

namespace hcserver {

Database::Database(const std::string& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails; it carries the message and must
        // still be closed. The destructor does not run after a throwing constructor, so that
        // happens here.
        std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        _db = nullptr;
        throw std::runtime_error("cannot open database " + path + ": " + message);
    }
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    // SQLite keeps this setting per connection, so it is made at each opening.
    exec("PRAGMA foreign_keys = ON");
    if (path != ":memory:") {
        exec("PRAGMA journal_mode = WAL");
        // In WAL mode a committed transaction survives a crash of the process; only a crash of the
        // machine itself may lose the last ones.
        exec("PRAGMA synchronous = NORMAL");
    }
}

Database::~Database() {
    _handedOut.clear();
    // sqlite3_close refuses to close while prepared statements remain, so they are finalised
    // first.
    _cache.clear();
    if (_db) sqlite3_close(_db);
}

void Database::exec(std::string_view sql) {
    char* error = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(_db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("database: " + message);
    }
}

void Database::run(const std::string& sql) {
    cached(sql).run();
}

Statement& Database::cached(const std::string& sql) {
    auto it = _cache.find(sql);
    // The map owns statements through pointers, so references handed out and the entries of
    // _handedOut survive a rehash.
    if (it == _cache.end()) it = _cache.emplace(sql, std::make_unique<Statement>(_db, sql)).first;
    it->second->reset();
    _handedOut.push_back(it->second.get());
    return *it->second;
}

void Database::resetCached() {
    for (Statement* st : _handedOut) st->reset();
    _handedOut.clear();
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(_db);
}

int Database::changes() const {
    return sqlite3_changes(_db);
}

}  // namespace hcserver
