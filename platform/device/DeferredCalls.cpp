/*
 * Queues callbacks on the loop, directly or through a one-shot Timer, and drops those still
 * waiting once the object is destroyed. Posted callbacks hold only a weak reference to _alive and
 * test it before they touch anything else. Timers stay owned by _timers until finishTimer()
 * removes them on a later turn.
 */
#include "device/DeferredCalls.h"

#include <utility>

#include "core/Loop.h"
#include "core/Timer.h"

namespace rt {

DeferredCalls::DeferredCalls(Loop& loop) : _loop(loop), _alive(std::make_shared<bool>(true)) {}

DeferredCalls::~DeferredCalls() {
    *_alive = false;
}

void DeferredCalls::post(std::function<void()> fn) {
    _loop.post([alive = std::weak_ptr<bool>(_alive), fn = std::move(fn)] {
        auto flag = alive.lock();
        if (!flag || !*flag) return;
        fn();
    });
}

void DeferredCalls::after(double delayMs, std::function<void()> fn) {
    // Written as a negation so that NaN, for which each comparison is false, also takes the direct
    // path.
    if (!(delayMs > 0)) {
        post(std::move(fn));
        return;
    }
    auto timer = std::make_unique<Timer>(delayMs, 1, &_loop);
    Timer* raw = timer.get();
    raw->addEventListener(Timer::TIMER_COMPLETE, [this, raw, fn = std::move(fn)](Event&) {
        // The timer cannot be destroyed inside its own handler: release it on the next turn.
        finishTimer(raw);
        fn();
    });
    _timers.push_back(std::move(timer));
    raw->start();
}

void DeferredCalls::finishTimer(Timer* timer) {
    _loop.post([this, timer, alive = std::weak_ptr<bool>(_alive)] {
        auto flag = alive.lock();
        if (!flag || !*flag) return;
        _timers.remove_if([timer](const std::unique_ptr<Timer>& t) { return t.get() == timer; });
    });
}

}  // namespace rt
