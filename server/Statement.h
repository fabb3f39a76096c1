#pragma once
// A prepared statement with positional parameters (1-based, as SQLite counts them).
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace hcserver {

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view value);
    Statement& bindNull(int index);

    // Advances to the next row: true while there is one. Throws on errors (constraint violations
    // included), so a transaction around it rolls back.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Ready to run again: back before the first row, every parameter unbound.
    void reset();

    std::int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
};

}  // namespace hcserver
