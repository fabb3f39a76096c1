#pragma once
// The one-threaded run loop. A frame delivers, in order: pollers (input, network completions), due
// timers, posted tasks, the animation clock (while active) and the per-frame callbacks (rendering).
// Between the frames of run() the pollers, due timers and posted tasks go on running (see
// betweenFrames), so a timer fires near its due time and a task runs soon after it was posted, not
// only at the next frame. On real clocks the animation clock is brought up to now before timers and
// tasks run (between frames and at a frame's start), so what they start on it counts from then.
// Every callback runs guarded: nothing thrown escapes the loop.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/AnimationClock.h"
#include "core/Clock.h"
#include "core/Signal.h"

namespace rt {

class Timer;

class Loop {
public:
    // Without a clock the loop runs on the system clock.
    explicit Loop(std::shared_ptr<Clock> clock = nullptr);
    ~Loop();
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    // The loop that timers and runtime services attach to by default: the last one made current,
    // or the first one constructed on this thread.
    static Loop* current();
    void makeCurrent();

    Clock& clock() const { return *_clock; }
    std::shared_ptr<Clock> clockPtr() const { return _clock; }
    double now() const { return _clock->nowMs(); }

    // Runs task on the next frame, never inside the caller.
    void post(std::function<void()> task);
    size_t pendingTasks() const { return _tasks.size(); }

    // Called every frame with the frame's elapsed milliseconds (renderers, the automation driver).
    ListenerId onFrame(std::function<void(double dtMs)> fn);
    void removeFrame(ListenerId id);
    // Called at the start of every frame, before timers (input pumps, HTTP multi handles).
    ListenerId addPoller(std::function<void()> fn);
    void removePoller(ListenerId id);

    AnimationClock& animation() { return _animation; }

    // Deactivation stops the animation clock; timers, tasks and pollers go on.
    bool isActive() const { return _active; }
    void setActive(bool active) { _active = active; }

    // One frame at the clock's current time.
    void runFrame();
    // Frames until quit(); between frames on real clocks, ready work runs and the rest is slept.
    int run();
    void quit(int exitCode = 0);
    bool quitRequested() const { return _quit; }
    int exitCode() const { return _exitCode; }

    // Manual clocks: moves time forward by ms in frames of at most the frame interval; every timer
    // due on the way fires with the clock at its due time, in due order (ties in creation order).
    void advance(double ms);
    // Runs frames until pred() is true or realTimeoutMs of wall time passed (for tests that wait on
    // the network); returns pred's last value.
    bool runUntil(const std::function<bool()>& pred, double realTimeoutMs = 5000);

    double frameIntervalMs() const { return _frameMs; }
    void setFrameIntervalMs(double ms) { _frameMs = ms > 0 ? ms : _frameMs; }
    // When false the loop does not sleep between frames (a vsynced renderer paces it).
    void setSleepBetweenFrames(bool sleep) { _sleep = sleep; }

    // Timer registry, used by rt::Timer.
    std::uint64_t registerTimer(Timer* timer);
    void unregisterTimer(Timer* timer);
    // Earliest due time of a running timer, or a negative number when none runs.
    double nextTimerDue() const;

private:
    struct Callback {
        ListenerId id;
        std::function<void(double)> fn;
        bool alive = true;
    };

    void frameAt(double upTo, double dt);
    void processTimers(double upTo);
    void runTasks();
    void runCallbacks(std::vector<std::shared_ptr<Callback>>& list, double dt);
    // Clock milliseconds until a posted task or timer is due (0: now), or -1 when nothing is.
    double msUntilWork() const;
    // Pollers, animation catch-up, due timers, posted tasks.
    void workPass();
    // On real clocks animation time is brought up to now before timers and tasks run, so a delayed
    // call or tween they start counts from when it was started, not from the frame before.
    void catchUpAnimation();
    // Between frames of run(): pollers, due timers and posted tasks keep running while work is ready,
    // until the next frame is due (and for a share of an overrunning frame's own time), so work that
    // chains over tasks and timers is not paced by how long frames take to draw.
    void betweenFrames(std::chrono::steady_clock::time_point frameStart);

    std::shared_ptr<Clock> _clock;
    AnimationClock _animation;
    std::vector<std::function<void()>> _tasks;
    std::vector<std::shared_ptr<Callback>> _frames;
    std::vector<std::shared_ptr<Callback>> _pollers;
    std::vector<std::shared_ptr<Callback>> _callbackScratch;  // the snapshot buffer, kept across frames
    std::vector<Timer*> _timers;
    std::uint64_t _timerSeq = 0;
    ListenerId _nextId = 1;
    double _lastFrame = 0;
    double _animatedAhead = 0;  // animation time advanced between frames since the last frame
    double _frameMs = 1000.0 / 60.0;
    bool _active = true;
    bool _quit = false;
    bool _sleep = true;
    int _exitCode = 0;
};

}  // namespace rt
