// The long-work queue serves next whoever has had the least of its workers' time: a newcomer goes
// before connections that have already had work done, and equals keep their order of arrival.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/FairWorkQueue.h"

namespace {

using hcserver::FairWorkQueue;

// One worker, held on a first job until release(), so that everything queued meanwhile is ordered
// by the queue alone.
class HeldQueue {
public:
    HeldQueue() {
        queue.push(std::make_shared<FairWorkQueue::Account>(), [this] { held.get_future().wait(); });
    }
    void push(const std::shared_ptr<FairWorkQueue::Account>& account, const std::string& name) {
        queue.push(account, [this, name] {
            std::lock_guard lock(mutex);
            order.push_back(name);
        });
    }
    std::vector<std::string> releaseAndDrain(size_t jobs) {
        held.set_value();
        for (int i = 0; i < 20000; ++i) {
            {
                std::lock_guard lock(mutex);
                if (order.size() >= jobs) return order;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::lock_guard lock(mutex);
        return order;
    }

    FairWorkQueue queue{1};

private:
    std::promise<void> held;
    std::mutex mutex;
    std::vector<std::string> order;
};

std::shared_ptr<FairWorkQueue::Account> accountServed(std::uint64_t ns) {
    auto account = std::make_shared<FairWorkQueue::Account>();
    account->served = ns;
    return account;
}

TEST(FairWorkQueue, TheLeastServedGoesFirstAndEqualsInTheirOrderOfArrival) {
    HeldQueue held;
    const auto flooderA = accountServed(5'000'000);
    const auto flooderB = accountServed(3'000'000);
    const auto newcomer = std::make_shared<FairWorkQueue::Account>();
    const auto other = std::make_shared<FairWorkQueue::Account>();
    held.push(flooderA, "A1");
    held.push(flooderB, "B1");
    held.push(flooderA, "A2");
    held.push(newcomer, "mine");
    held.push(other, "theirs");
    EXPECT_EQ(held.releaseAndDrain(5), (std::vector<std::string>{"mine", "theirs", "B1", "A1", "A2"}));
}

// A connection's next request can be queued while its last job is still running (its answer went
// out first), before that job's time is added: it still goes behind a newcomer.
TEST(FairWorkQueue, ANextRequestQueuedBeforeItsLastJobEndedStillWaitsBehindANewcomer) {
    FairWorkQueue queue(1);
    const auto flooder = std::make_shared<FairWorkQueue::Account>();
    std::mutex mutex;
    std::vector<std::string> order;
    auto record = [&](const std::string& name) {
        return [&, name] {
            std::lock_guard lock(mutex);
            order.push_back(name);
        };
    };
    std::promise<void> nextQueued, newcomerQueued;
    queue.push(flooder, [&] {
        queue.push(flooder, record("flooder's next"));
        nextQueued.set_value();
        newcomerQueued.get_future().wait();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    });
    nextQueued.get_future().wait();
    queue.push(std::make_shared<FairWorkQueue::Account>(), record("newcomer's"));
    newcomerQueued.set_value();
    for (int i = 0; i < 20000; ++i) {
        {
            std::lock_guard lock(mutex);
            if (order.size() == 2) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::lock_guard lock(mutex);
    EXPECT_EQ(order, (std::vector<std::string>{"newcomer's", "flooder's next"}));
}

TEST(FairWorkQueue, WorkQueuedAfterStopIsDropped) {
    FairWorkQueue queue(2);
    queue.stop();
    bool ran = false;
    queue.push(std::make_shared<FairWorkQueue::Account>(), [&ran] { ran = true; });
    EXPECT_EQ(queue.queued(), 0u);
    EXPECT_FALSE(ran);
}

}  // namespace
