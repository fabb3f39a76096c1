#include "server/FairWorkQueue.h"

#include <pthread.h>

#include <algorithm>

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
        // The count is read under the lock that every start changes it under.
        const std::uint64_t served = account->served;
        _jobs.emplace(std::make_pair(served, _arrivals++),
                      std::make_pair(std::move(account), std::move(work)));
    }
    _ready.notify_one();
}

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
        // A connection's count may have grown since its job was queued (its earlier job started);
        // the job keeps its place, which it earned when it came.
        auto next = _jobs.begin();
        auto [account, work] = std::move(next->second);
        _jobs.erase(next);
        ++account->served;
        lock.unlock();
        work();
        work = nullptr;  // what it holds is let go outside the lock
        account.reset();
        lock.lock();
    }
}

}  // namespace hcserver
