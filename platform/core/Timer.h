#pragma once
// A runtime timer on the loop: fires "timer" every delay, and "timerComplete" after the last of
// repeatCount ticks (0 repeats for ever). stop() keeps the count; start() after a stop waits a whole
// delay again; reset() stops and sets the count to 0. Runtime timers keep running while the
// application is deactivated.
#include <cstdint>
#include <memory>

#include "core/Event.h"

namespace rt {

class Loop;

class Timer : public EventDispatcher {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    explicit Timer(double delayMs, int repeatCount = 0, Loop* loop = nullptr);
    ~Timer() override;

    void start();
    void stop();
    void reset();

    bool running() const { return _running; }
    int currentCount() const { return _currentCount; }
    int repeatCount() const { return _repeatCount; }
    void setRepeatCount(int count);
    double delay() const { return _delay; }
    void setDelay(double delayMs);

    // Loop internals.
    double dueMs() const { return _due; }
    std::uint64_t sequence() const { return _sequence; }
    void fire();
    void detachFromLoop() { _loop = nullptr; _running = false; }

private:
    Loop* _loop;
    double _delay;
    int _repeatCount;
    int _currentCount = 0;
    bool _running = false;
    double _due = 0;
    std::uint64_t _sequence = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // a handler may destroy the timer
};

}  // namespace rt
