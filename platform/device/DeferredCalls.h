#pragma once
// How the simulated device services deliver their events: always later on the loop, never inside the
// call that caused them, and never after the service that scheduled them is gone.
#include <functional>
#include <list>
#include <memory>

namespace rt {

class Loop;
class Timer;

class DeferredCalls {
public:
    explicit DeferredCalls(Loop& loop);
    ~DeferredCalls();
    DeferredCalls(const DeferredCalls&) = delete;
    DeferredCalls& operator=(const DeferredCalls&) = delete;

    // On the next loop turn.
    void post(std::function<void()> fn);
    // After delayMs of loop time (on the next turn when delayMs is 0 or less).
    void after(double delayMs, std::function<void()> fn);

private:
    void finishTimer(Timer* timer);

    Loop& _loop;
    std::shared_ptr<bool> _alive;
    std::list<std::unique_ptr<Timer>> _timers;
};

}  // namespace rt
