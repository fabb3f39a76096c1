#include "server/Transaction.h"

namespace hcserver {

Transaction::Transaction(Database& db) : _db(db) {
    _db.run("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!_open) return;
    try {
        _db.resetCached();
        _db.exec("ROLLBACK");
    } catch (...) {
        // Nothing better to do in a destructor: SQLite has already rolled back on its own when
        // ROLLBACK itself fails.
    }
}

void Transaction::commit() {
    _db.resetCached();
    _db.run("COMMIT");
    _open = false;
}

}  // namespace hcserver
