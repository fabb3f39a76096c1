// The WAL log is copied back into the database file by the checkpointer's own connection, after
// commits have filled the log to its threshold, not by the writer's commits; and the writer starts
// the log over between batches, so that it stays within its bound however busy the writer is.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "server/Checkpointer.h"
#include "server/Database.h"
#include "server/Transaction.h"
#include "support/TempDir.h"

namespace {

constexpr int kRowBytes = 2000;

// One batch as the writer commits it: a transaction of a few rows.
void writeBatch(hcserver::Database& db, int rows) {
    hcserver::Transaction tx(db);
    for (int i = 0; i < rows; ++i) {
        hcserver::Statement& st = db.cached("INSERT INTO t (v) VALUES (?1)");
        st.bind(1, std::string(kRowBytes, 'x'));
        st.run();
    }
    tx.commit();
}

std::uintmax_t sizeOf(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

TEST(Checkpointer, CopiesTheLogBackOnItsOwnConnection) {
    testutil::TempDir dir;
    const std::string path = dir.file("wal.db");
    hcserver::Database db(path);
    db.exec("CREATE TABLE t (v TEXT)");
    {
        hcserver::Checkpointer checkpointer(db, path, {4, 1 << 20});
        for (int i = 0; i < 50; ++i) writeBatch(db, 1);
        // The commits woke it; it checkpoints on its own thread while the writer goes on.
        for (int i = 0; i < 500 && checkpointer.completed() == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_GT(checkpointer.completed(), 0);
    }  // the last checkpoint runs as it stops
    EXPECT_GT(sizeOf(path), 50u * kRowBytes);
}

// A writer that never pauses: without the start-overs the log only grows, since a passive
// checkpoint never catches up with the newest pages.
TEST(Checkpointer, TheWriterStartsTheLogOverBetweenBatchesAndItStaysWithinItsBound) {
    testutil::TempDir dir;
    const std::string path = dir.file("wal.db");
    hcserver::Database db(path);
    db.exec("CREATE TABLE t (v TEXT)");
    const hcserver::LogLimits limits{8, 64};
    constexpr int kRowsPerBatch = 4;
    constexpr int kBatches = 600;  // some 1,200 pages of log written in all
    // The bound and one batch's pages (each row a page, and the pages above them), each page with
    // its frame header, and the log's own header.
    const std::uintmax_t bound =
        static_cast<std::uintmax_t>(limits.restartPages + 2 * kRowsPerBatch) * (4096 + 24) + 32;
    hcserver::Checkpointer checkpointer(db, path, limits);
    std::uintmax_t largest = 0;
    for (int b = 0; b < kBatches; ++b) {
        const int restartsBefore = checkpointer.restarts();
        writeBatch(db, kRowsPerBatch);
        // The commit itself never checkpoints the log; only the writer's call between batches does.
        ASSERT_EQ(checkpointer.restarts(), restartsBefore) << "batch " << b;
        largest = std::max(largest, sizeOf(path + "-wal"));
        checkpointer.betweenBatches();
    }
    EXPECT_GE(checkpointer.restarts(), kBatches * kRowsPerBatch / limits.restartPages / 2);
    EXPECT_LE(largest, bound);
    EXPECT_LE(checkpointer.largestLogPages(), limits.restartPages + 2 * kRowsPerBatch);
    hcserver::Statement& count = db.cached("SELECT COUNT(*) FROM t");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.integer(0), kBatches * kRowsPerBatch);
    count.reset();
}

// A reader outside the service holding an old snapshot keeps the log from starting over; the writer
// waits for it only briefly, goes on writing, and starts the log over once the reader has gone.
TEST(Checkpointer, AReaderOutsideDelaysTheStartOverWithoutStoppingTheWriter) {
    testutil::TempDir dir;
    const std::string path = dir.file("wal.db");
    hcserver::Database db(path);
    db.exec("CREATE TABLE t (v TEXT)");
    hcserver::Checkpointer checkpointer(db, path, {8, 32});
    writeBatch(db, 1);

    auto reader = std::make_unique<hcserver::Database>(path);
    reader->exec("BEGIN");
    hcserver::Statement& read = reader->cached("SELECT COUNT(*) FROM t");
    ASSERT_TRUE(read.step());
    EXPECT_EQ(read.integer(0), 1);
    for (int b = 0; b < 40; ++b) {
        writeBatch(db, 4);
        checkpointer.betweenBatches();
    }
    EXPECT_EQ(checkpointer.restarts(), 0);
    read.reset();
    reader->exec("COMMIT");
    reader.reset();

    for (int b = 0; b < 40; ++b) {
        writeBatch(db, 4);
        checkpointer.betweenBatches();
    }
    EXPECT_GT(checkpointer.restarts(), 0);
}

}  // namespace
