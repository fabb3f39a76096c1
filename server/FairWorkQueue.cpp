/*
 * Runs long jobs on a few threads, choosing the job whose account has used the least running time
 * so far, so one account with many jobs cannot crowd out the others. One mutex guards the jobs,
 * the stop flag and the accounts' times; the work itself runs with it released.
 */
#include "server/FairWorkQueue.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>

namespace hcserver {

FairWorkQueue::FairWorkQueue(int threads) {
    for (int i = 0; i < std::max(1, threads); ++i) {
        _threads.emplace_back([this] {
            pthread_setname_np(pthread_self(), "hc-long-work");
            loop();
        });
    }
}

FairWorkQueue::~FairWorkQueue() {
    stop();
}

void FairWorkQueue::push(std::shared_ptr<Account> account, std::function<void()> work) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _jobs.push_back(Job{std::move(account), _arrivals++, std::move(work)});
    }
    _ready.notify_one();
}

// Jobs still queued are dropped without running, while a running one is waited for. Swapping the
// threads out under the lock leaves a second call nothing to join, and the dropped jobs are
// destroyed after the lock is released.
void FairWorkQueue::stop() {
    std::vector<std::thread> threads;
    decltype(_jobs) dropped;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        threads.swap(_threads);
        dropped.swap(_jobs);
    }
    _ready.notify_all();
    for (auto& t : threads) t.join();
}

size_t FairWorkQueue::queued() const {
    std::lock_guard lock(_mutex);
    return _jobs.size();
}

void FairWorkQueue::loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _ready.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_stopping) return;
        // Accounts change only under this lock: every job's end adds its time there.
        auto next = std::min_element(_jobs.begin(), _jobs.end(), [](const Job& a, const Job& b) {
            // With 0 ns served, an account's job of arrival 7 goes before arrival 2 of an account
            // with 3000000 ns; equal times go by arrival.
            return a.account->served != b.account->served ? a.account->served < b.account->served
                                                          : a.arrival < b.arrival;
        });
        auto account = std::move(next->account);
        auto work = std::move(next->work);
        *next = std::move(_jobs.back());
        _jobs.pop_back();
        lock.unlock();
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto took = std::chrono::steady_clock::now() - start;
        work = nullptr;  // what it holds is let go outside the lock
        lock.lock();
        // Time is charged only when a job ends, so jobs of one account that run side by side do
        // not yet count against each other.
        account->served += static_cast<std::uint64_t>(std::chrono::nanoseconds(took).count());
        account.reset();
    }
}

}  // namespace hcserver
