#pragma once
// How large a WAL database's log may grow, in pages of the database.

namespace hcserver {

struct LogLimits {
    // Pages in the log after which a background thread copies it back into the database file.
    int passivePages = 1000;
    // Pages in the log after which the writer starts it over between two batches; the log file is
    // cut back to this size then. The log never holds more than this and one batch's pages.
    int restartPages = 4096;
};

}  // namespace hcserver
