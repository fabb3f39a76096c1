#pragma once
// One number out of the service's database file, for the journeys' checks of the books; -1 when the
// query gives no row.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "server/Database.h"

namespace e2e {

inline std::int64_t queryNumber(const std::filesystem::path& database, const std::string& sql) {
    hcserver::Database db(database.string());
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return -1;
    std::int64_t value = -1;
    if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

}  // namespace e2e
