#pragma once
// CPU time of this process's threads by name, read from /proc/self/task/*/schedstat (nanoseconds
// on a CPU). The benchmark's own threads carry names starting with "bench", the service's "hc-"
// (its worker pools keep the process's name), so a phase's CPU can be split between the clients
// and the service.
#include <cstdint>
#include <map>
#include <string>

namespace bench {

class ThreadClock {
public:
    // Nanoseconds on a CPU per thread id, with the thread's name.
    struct Sample {
        std::map<int, std::pair<std::string, std::uint64_t>> threads;
    };

    static Sample now();
    // CPU seconds between two samples of the threads whose names pass the filter; a thread that
    // started in between counts from zero.
    template <typename Filter>
    static double seconds(const Sample& before, const Sample& after, Filter keep) {
        std::uint64_t ns = 0;
        for (const auto& [tid, entry] : after.threads) {
            if (!keep(entry.first)) continue;
            const auto old = before.threads.find(tid);
            ns += entry.second - (old == before.threads.end() ? 0 : old->second.second);
        }
        return static_cast<double>(ns) / 1e9;
    }
};

}  // namespace bench
