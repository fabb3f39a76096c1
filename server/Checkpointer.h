#pragma once
// Copies a WAL database's log back into its file on a connection and a thread of its own, so that
// no request's commit waits for a checkpoint and its two syncs. The writer's own automatic
// checkpoint is turned off; after a commit leaves the log at a threshold of pages, the
// checkpointer is woken. Checkpoints are passive: they never hold up the writer.
#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "server/Database.h"

namespace hcserver {

class Checkpointer {
public:
    Checkpointer(Database& writer, std::string path, int pagesBeforeCheckpoint = 1000);
    // A last checkpoint, then the thread ends. The writer's connection must still be open.
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Checkpoints run so far (for tests).
    int completed() const;

private:
    static int onCommit(void* self, sqlite3* db, const char* name, int pages);
    void loop();

    Database& _writer;
    std::string _path;
    int _threshold;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _due = false;
    bool _stopping = false;
    int _completed = 0;
    std::thread _thread;
};

}  // namespace hcserver
