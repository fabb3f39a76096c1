#include "server/Checkpointer.h"

namespace hcserver {

Checkpointer::Checkpointer(Database& writer, std::string path, int pagesBeforeCheckpoint)
    : _writer(writer), _path(std::move(path)), _threshold(pagesBeforeCheckpoint) {
    // Installing a WAL hook replaces SQLite's automatic checkpoint on this connection.
    sqlite3_wal_hook(_writer.handle(), &Checkpointer::onCommit, this);
    _thread = std::thread([this] { loop(); });
}

Checkpointer::~Checkpointer() {
    sqlite3_wal_hook(_writer.handle(), nullptr, nullptr);
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _due = true;
    }
    _wake.notify_all();
    _thread.join();
}

int Checkpointer::completed() const {
    std::lock_guard lock(_mutex);
    return _completed;
}

int Checkpointer::onCommit(void* self, sqlite3*, const char*, int pages) {
    auto* me = static_cast<Checkpointer*>(self);
    if (pages < me->_threshold) return SQLITE_OK;
    {
        std::lock_guard lock(me->_mutex);
        me->_due = true;
    }
    me->_wake.notify_one();
    return SQLITE_OK;
}

void Checkpointer::loop() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;  // no checkpoints then: the log grows, but nothing is lost
    }
    if (db) {
        sqlite3_busy_timeout(db, 1000);
        // A connection learns that the file is in WAL mode only once it has read it; until then a
        // checkpoint on it does nothing.
        sqlite3_exec(db, "PRAGMA journal_mode", nullptr, nullptr, nullptr);
    }
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _due; });
        _due = false;
        const bool last = _stopping;
        lock.unlock();
        if (db) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        ++_completed;
        if (last) break;
    }
    lock.unlock();
    sqlite3_close(db);
}

}  // namespace hcserver
