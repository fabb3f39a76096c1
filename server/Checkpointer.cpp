#include "server/Checkpointer.h"

#include <pthread.h>

namespace hcserver {

namespace {

// How long a start-over waits for readers outside the service (an auditor's connection) to leave
// the log. The writer holds its queue meanwhile, so it only waits briefly and tries again later.
constexpr int kRestartWaitMs = 20;

int pageSize(Database& db) {
    Statement& st = db.cached("PRAGMA page_size");
    const int size = st.step() ? static_cast<int>(st.integer(0)) : 4096;
    st.reset();
    return size;
}

}  // namespace

Checkpointer::Checkpointer(Database& writer, std::string path, LogLimits limits)
    : _writer(writer), _path(std::move(path)), _limits(limits) {
    const long long limitBytes = static_cast<long long>(_limits.restartPages) * pageSize(_writer);
    _writer.exec("PRAGMA journal_size_limit = " + std::to_string(limitBytes));
    // Installing a WAL hook replaces SQLite's automatic checkpoint on this connection.
    sqlite3_wal_hook(_writer.handle(), &Checkpointer::onCommit, this);
    _thread = std::thread([this] {
        pthread_setname_np(pthread_self(), "hc-checkpoint");
        loop();
    });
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

int Checkpointer::restarts() const {
    return _restarts.load(std::memory_order_relaxed);
}

int Checkpointer::largestLogPages() const {
    return _largestLogPages.load(std::memory_order_relaxed);
}

int Checkpointer::onCommit(void* self, sqlite3*, const char*, int pages) {
    auto* me = static_cast<Checkpointer*>(self);
    me->_logPages = pages;
    if (pages > me->_largestLogPages.load(std::memory_order_relaxed)) {
        me->_largestLogPages.store(pages, std::memory_order_relaxed);
    }
    if (pages < me->_limits.passivePages) return SQLITE_OK;
    {
        std::lock_guard lock(me->_mutex);
        if (me->_due) return SQLITE_OK;
        me->_due = true;
    }
    me->_wake.notify_one();
    return SQLITE_OK;
}

void Checkpointer::claim(std::unique_lock<std::mutex>& lock) {
    _idle.wait(lock, [this] { return !_running; });
    _running = true;
}

void Checkpointer::betweenBatches() {
    if (_logPages < _limits.restartPages || _logPages < _retryAtPages) return;
    std::unique_lock lock(_mutex);
    claim(lock);  // a passive checkpoint in progress finishes first: it has copied most of the log
    lock.unlock();
    sqlite3* db = _writer.handle();
    sqlite3_busy_timeout(db, kRestartWaitMs);
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    sqlite3_busy_timeout(db, Database::kBusyTimeoutMs);
    lock.lock();
    _running = false;
    if (rc == SQLITE_OK) {
        // The next commit writes the log from its start and cuts the file back to the bound.
        _logPages = 0;
        _retryAtPages = 0;
        _restarts.fetch_add(1, std::memory_order_relaxed);
    } else {
        _retryAtPages = _logPages + _limits.passivePages;
    }
    lock.unlock();
    _idle.notify_all();
}

void Checkpointer::loop() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;  // no background checkpoints then: the writer's start-overs still bound the log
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
        claim(lock);
        lock.unlock();
        if (db) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        _running = false;
        ++_completed;
        _idle.notify_all();
        if (last) break;
    }
    lock.unlock();
    sqlite3_close(db);
}

}  // namespace hcserver
