// The WAL log is copied back into the database file by the checkpointer's own connection, after
// commits have filled the log to its threshold, not by the writer's commits.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "server/Checkpointer.h"
#include "server/Database.h"
#include "server/Transaction.h"
#include "support/TempDir.h"

namespace {

TEST(Checkpointer, CopiesTheLogBackOnItsOwnConnection) {
    testutil::TempDir dir;
    const std::string path = dir.file("wal.db");
    hcserver::Database db(path);
    db.exec("CREATE TABLE t (v TEXT)");
    const auto fileSize = [&] { return std::filesystem::file_size(path); };
    {
        hcserver::Checkpointer checkpointer(db, path, 4);
        for (int i = 0; i < 50; ++i) {
            hcserver::Transaction tx(db);
            hcserver::Statement& st = db.cached("INSERT INTO t (v) VALUES (?1)");
            st.bind(1, std::string(2000, 'x'));
            st.run();
            tx.commit();
        }
        // The commits woke it; it checkpoints on its own thread while the writer goes on.
        for (int i = 0; i < 500 && checkpointer.completed() == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_GT(checkpointer.completed(), 0);
    }  // the last checkpoint runs as it stops
    EXPECT_GT(fileSize(), 50u * 2000u);
}

}  // namespace
