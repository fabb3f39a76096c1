/*
 * Snapshots the CPU counters of the process's threads, for seconds() to subtract by thread id.
 */
#include "ThreadClock.h"

#include <filesystem>
#include <fstream>

namespace bench {

ThreadClock::Sample ThreadClock::now() {
    Sample s;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty sample, not an exception.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream stat(task.path() / "schedstat");
        std::ifstream comm(task.path() / "comm");
        std::uint64_t ns = 0;
        std::string name;
        if (!(stat >> ns) || !std::getline(comm, name)) continue;  // the thread has just ended
        // The folder's name is the thread id.
        s.threads[std::stoi(task.path().filename().string())] = {name, ns};
    }
    return s;
}

}  // namespace bench
