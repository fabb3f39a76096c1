#include "core/Loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/Guard.h"
#include "core/Timer.h"

namespace rt {
namespace {
thread_local Loop* currentLoop = nullptr;
}

Loop::Loop(std::shared_ptr<Clock> clock) : _clock(clock ? std::move(clock) : std::make_shared<SystemClock>()) {
    _lastFrame = _clock->nowMs();
    if (!currentLoop) currentLoop = this;
}

Loop::~Loop() {
    for (auto* t : _timers) t->detachFromLoop();
    if (currentLoop == this) currentLoop = nullptr;
}

Loop* Loop::current() { return currentLoop; }
void Loop::makeCurrent() { currentLoop = this; }

void Loop::post(std::function<void()> task) {
    if (task) _tasks.push_back(std::move(task));
}

ListenerId Loop::onFrame(std::function<void(double)> fn) {
    auto cb = std::make_shared<Callback>(Callback{_nextId++, std::move(fn)});
    _frames.push_back(cb);
    return cb->id;
}

ListenerId Loop::addPoller(std::function<void()> fn) {
    auto cb = std::make_shared<Callback>(Callback{_nextId++, [fn = std::move(fn)](double) { fn(); }});
    _pollers.push_back(cb);
    return cb->id;
}

namespace {
template <class List>
void dropId(List& list, ListenerId id) {
    for (auto& c : list) {
        if (c->id == id) c->alive = false;
    }
    std::erase_if(list, [](const auto& c) { return !c->alive; });
}
}  // namespace

void Loop::removeFrame(ListenerId id) { dropId(_frames, id); }
void Loop::removePoller(ListenerId id) { dropId(_pollers, id); }

std::uint64_t Loop::registerTimer(Timer* timer) {
    _timers.push_back(timer);
    return ++_timerSeq;
}

void Loop::unregisterTimer(Timer* timer) { std::erase(_timers, timer); }

double Loop::nextTimerDue() const {
    double best = -1;
    for (auto* t : _timers) {
        if (t->running() && (best < 0 || t->dueMs() < best)) best = t->dueMs();
    }
    return best;
}

void Loop::processTimers(double upTo) {
    // Fire one timer at a time, earliest first, so a handler that starts or stops timers is honoured.
    auto* manual = _clock->isManual() ? static_cast<ManualClock*>(_clock.get()) : nullptr;
    for (int guard = 0; guard < 100000; ++guard) {
        Timer* next = nullptr;
        for (auto* t : _timers) {
            if (!t->running() || t->dueMs() > upTo) continue;
            if (!next || t->dueMs() < next->dueMs() ||
                (t->dueMs() == next->dueMs() && t->sequence() < next->sequence())) {
                next = t;
            }
        }
        if (!next) return;
        if (manual) manual->set(next->dueMs());
        next->fire();
    }
}

void Loop::runTasks() {
    auto tasks = std::move(_tasks);
    _tasks.clear();
    for (auto& t : tasks) guarded("posted task", t);
}

void Loop::runCallbacks(std::vector<std::shared_ptr<Callback>>& list, double dt) {
    // Callbacks add and remove callbacks, so they run from a snapshot. Its buffer is reused every frame;
    // a frame run from inside a callback finds it taken and starts an empty one.
    std::vector<std::shared_ptr<Callback>> snapshot;
    snapshot.swap(_callbackScratch);
    snapshot.assign(list.begin(), list.end());
    for (auto& c : snapshot) {
        if (c->alive) guarded("frame callback", [&] { c->fn(dt); });
    }
    snapshot.clear();
    _callbackScratch.swap(snapshot);
}

void Loop::frameAt(double upTo, double dt) {
    runCallbacks(_pollers, dt);
    processTimers(upTo);
    if (_clock->isManual()) static_cast<ManualClock*>(_clock.get())->set(upTo);
    runTasks();
    // The animation clock may already have been brought forward between frames.
    if (_active) _animation.advanceTime(std::max(0.0, dt - _animatedAhead));
    _animatedAhead = 0;
    runCallbacks(_frames, dt);
    _lastFrame = upTo;
}

void Loop::runFrame() {
    catchUpAnimation();
    double now = _clock->nowMs();
    frameAt(now, std::max(0.0, now - _lastFrame));
}

namespace {
// The longest a frame waits for ready work: loading keeps moving on slow renderers, and a screen
// never stalls for long.
constexpr double kMaxWorkSliceMs = 250;
// A timer due this soon (clock time) counts as ready work: waiting for it beats waiting a frame.
constexpr double kTimerReadyMs = 2;
// Longest sleep between passes while waiting for the next frame, so network completions and timers
// between frames are seen promptly.
constexpr double kIdleStepMs = 2;

void sleepMs(double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); }

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

double Loop::msUntilWork() const {
    if (!_tasks.empty()) return 0;
    double due = nextTimerDue();
    return due < 0 ? -1 : std::max(0.0, due - _clock->nowMs());
}

void Loop::catchUpAnimation() {
    double behind = _clock->nowMs() - _lastFrame - _animatedAhead;
    if (_active && behind > 0) {
        _animation.advanceTime(behind);
        _animatedAhead += behind;
    }
}

void Loop::workPass() {
    runCallbacks(_pollers, 0);
    catchUpAnimation();
    processTimers(_clock->nowMs());
    runTasks();
}

void Loop::betweenFrames(std::chrono::steady_clock::time_point frameStart) {
    double spent = msSince(frameStart);
    // Ready work gets the rest of the interval, and at least as long as the frame took (bounded):
    // while loading, at most half of the time goes to drawing.
    double slice = std::max(_frameMs - spent, std::min(spent, kMaxWorkSliceMs));
    auto sliceStart = std::chrono::steady_clock::now();
    while (!_quit && msSince(sliceStart) < slice) {
        double untilWork = msUntilWork();
        if (untilWork >= 0 && untilWork <= kTimerReadyMs) {
            if (untilWork > 0) sleepMs(untilWork);
            workPass();
            continue;
        }
        // Nothing ready soon: only the rest of the frame interval is waited out, never the share an
        // overrunning frame leaves to ready work.
        double frameLeft = _frameMs - msSince(frameStart);
        if (!_sleep || frameLeft <= 0) return;
        double step = std::min(frameLeft, kIdleStepMs);
        if (untilWork >= 0) step = std::min(step, untilWork);
        sleepMs(step);
        workPass();
    }
}

int Loop::run() {
    _quit = false;
    while (!_quit) {
        auto start = std::chrono::steady_clock::now();
        runFrame();
        if (_quit) break;
        if (_clock->isManual()) {
            // Nothing moves a manual clock but advance(): let real time pass for the network.
            sleepMs(1);
            continue;
        }
        betweenFrames(start);
    }
    return _exitCode;
}

void Loop::quit(int exitCode) {
    _quit = true;
    _exitCode = exitCode;
}

void Loop::advance(double ms) {
    if (!_clock->isManual()) {
        runFrame();
        return;
    }
    auto* manual = static_cast<ManualClock*>(_clock.get());
    double target = manual->nowMs() + std::max(0.0, ms);
    if (ms <= 0) {
        frameAt(manual->nowMs(), 0);
        return;
    }
    while (manual->nowMs() < target) {
        double from = manual->nowMs();
        double upTo = from + _frameMs;
        // Snap the last step onto the target so rounding never leaves a timer due at it unfired.
        if (upTo >= target - 1e-6) upTo = target;
        frameAt(upTo, upTo - from);
    }
}

bool Loop::runUntil(const std::function<bool()>& pred, double realTimeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(realTimeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= deadline) return pred();
        runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace rt
