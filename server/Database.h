#pragma once
// One SQLite connection. Not thread-safe by itself: the service serialises every use.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/Statement.h"

namespace hcserver {

class Database {
public:
    // How long a statement waits for a lock another connection holds.
    static constexpr int kBusyTimeoutMs = 5000;

    // Opens (creating when absent) the file, or an in-memory database for ":memory:". A file
    // database runs in WAL mode. Throws std::runtime_error when it cannot be opened.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Only for fixed statements without values (schema, pragmas, transaction control).
    void exec(std::string_view sql);
    // As exec, for one fixed statement run again and again (savepoints): prepared once.
    void run(const std::string& sql);
    // The prepared statement for this text, prepared once and reused (reset) on every call: parsing
    // SQL costs more than running the small statements of the service. A statement is valid until
    // the next call with the same text.
    Statement& cached(const std::string& sql);
    // Resets every cached statement handed out since the last call, so none holds a read open
    // across the end of a transaction.
    void resetCached();
    std::int64_t lastInsertId() const;
    int changes() const;
    sqlite3* handle() const { return _db; }

private:
    sqlite3* _db = nullptr;
    // Declared after the connection so the statements are finalised before it closes.
    std::unordered_map<std::string, std::unique_ptr<Statement>> _cache;
    // Handed out since the last resetCached(): only these can still be in the middle of a run.
    std::vector<Statement*> _handedOut;
};

}  // namespace hcserver
