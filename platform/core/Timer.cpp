#include "core/Timer.h"

#include "core/Loop.h"

namespace rt {

Timer::Timer(double delayMs, int repeatCount, Loop* loop)
    : _loop(loop ? loop : Loop::current()), _delay(delayMs > 0 ? delayMs : 0), _repeatCount(repeatCount) {
    if (_loop) _sequence = _loop->registerTimer(this);
}

Timer::~Timer() {
    *_alive = false;
    if (_loop) _loop->unregisterTimer(this);
}

void Timer::start() {
    if (_running || !_loop) return;
    if (_repeatCount > 0 && _currentCount >= _repeatCount) return;
    _running = true;
    _due = _loop->now() + _delay;
}

void Timer::stop() {
    if (!_running) return;
    _running = false;
}

void Timer::reset() {
    stop();
    _currentCount = 0;
}

void Timer::setRepeatCount(int count) {
    _repeatCount = count;
    if (_running && _repeatCount > 0 && _currentCount >= _repeatCount) stop();
}

void Timer::setDelay(double delayMs) {
    _delay = delayMs > 0 ? delayMs : 0;
    if (_running) _due = _loop->now() + _delay;
}

void Timer::fire() {
    if (!_running) return;
    ++_currentCount;
    const bool last = _repeatCount > 0 && _currentCount >= _repeatCount;
    // The next due time is fixed before the handler runs, so a handler that stops and starts the
    // timer again gets a whole delay from now instead.
    _due += _delay > 0 ? _delay : 1;
    if (last) _running = false;
    auto alive = _alive;
    Event tick(TIMER);
    dispatchEvent(tick);
    if (!*alive) return;
    if (last && !_running) {
        Event done(TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

}  // namespace rt
