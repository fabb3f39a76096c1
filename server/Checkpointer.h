#pragma once
// Keeps a WAL database's log small without making any request's commit wait for a checkpoint.
//
// The writer's own automatic checkpoint is turned off. After a commit leaves the log at a threshold
// of pages, a thread of its own copies the log back into the database file on a connection of its
// own (passive: it never holds up the writer). A passive checkpoint alone cannot start the log over
// while the writer keeps committing, since there are always newer pages than the ones it copied; so
// once the log has passed its bound, the writer itself, between two batches (no transaction open,
// every answer of the batch before already handed out), copies the rest and starts the log over.
// The log file is then cut back to its bound at the next commit (journal_size_limit).
#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "server/Database.h"
#include "server/LogLimits.h"

namespace hcserver {

class Checkpointer {
public:
    Checkpointer(Database& writer, std::string path, LogLimits limits = {});
    // A last checkpoint, then the thread ends. The writer's connection must still be open.
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Called by the writer when no transaction is open: once the log has passed its bound, copies
    // the rest of it back and starts it over.
    void betweenBatches();

    // For tests and benchmarks: passive checkpoints run so far, times the log was started over,
    // and the most pages the log held after a commit.
    int completed() const;
    int restarts() const;
    int largestLogPages() const;

private:
    static int onCommit(void* self, sqlite3* db, const char* name, int pages);
    void loop();
    // Waits until no checkpoint runs and claims the right to run one.
    void claim(std::unique_lock<std::mutex>& lock);

    Database& _writer;
    std::string _path;
    LogLimits _limits;
    // Written by the commit hook and read by betweenBatches(), both on the writer's thread.
    int _logPages = 0;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    bool _due = false;
    bool _running = false;  // a checkpoint runs on one of the two connections
    bool _stopping = false;
    int _completed = 0;
    // After a start-over that readers outside the service held up, the log may grow this far
    // before the writer tries again.
    int _retryAtPages = 0;
    std::atomic<int> _restarts{0};
    std::atomic<int> _largestLogPages{0};
    std::thread _thread;
};

}  // namespace hcserver
