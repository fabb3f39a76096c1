#pragma once
// Long work (drawing pictures) shared out among connections: a few threads run it, and the next
// job they take is the one whose connection has had the least of their time so far (the oldest
// first among equals). A connection that floods the service with long work, or asks for the
// costliest of it, then waits behind everybody else's, instead of everybody waiting behind it; a
// player asking for a picture now and then is served next. Thread-safe.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace hcserver {

class FairWorkQueue {
public:
    // The workers' time a connection has had so far, in nanoseconds; shared by the connection and
    // its queued jobs.
    struct Account {
        std::uint64_t served = 0;
    };

    explicit FairWorkQueue(int threads);
    // stop().
    ~FairWorkQueue();
    FairWorkQueue(const FairWorkQueue&) = delete;
    FairWorkQueue& operator=(const FairWorkQueue&) = delete;

    // Queues work for the connection that account belongs to; the time it takes is added to the
    // account once it is done. Work queued after stop() is dropped.
    void push(std::shared_ptr<Account> account, std::function<void()> work);
    // Idempotent. Lets the work running finish, drops what is still queued and ends the threads.
    void stop();

    // Jobs queued and not started (for tests).
    size_t queued() const;

private:
    void loop();

    mutable std::mutex _mutex;
    std::condition_variable _ready;
    struct Job {
        std::shared_ptr<Account> account;
        std::uint64_t arrival;
        std::function<void()> work;
    };
    // Chosen from when a worker is free, by the time its connection has been served by then: a
    // connection's next request may be queued before the time of its last job has been added.
    // A connection has at most one request queued, so the choice looks at few jobs.
    std::vector<Job> _jobs;
    std::uint64_t _arrivals = 0;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace hcserver
