/*
 * Checks timing, task order and event dispatch in the core runtime. The first group steps a loop
 * over a clock moved by hand, so tick times can be compared exactly. The second group lets run()
 * work on the system clock, so its timing checks are lower bounds with room to spare. The
 * dispatcher tests at the end need no loop: they link a few nodes through their parents and read
 * the order of delivery from a shared log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Loop.h"
#include "core/Timer.h"
#include "core/Trace.h"

namespace {

struct ManualLoop : ::testing::Test {
    // Declared before `loop`, which is built from it; members are initialised in declaration
    // order.
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    // Timers in these tests are created without a loop argument, so this loop has to be the
    // current one before any of them exists.
    void SetUp() override { loop.makeCurrent(); }
};

TEST_F(ManualLoop, RepeatingTimerCountsAndCompletes) {
    rt::Timer t(1000, 3);
    std::vector<double> ticks;
    int completes = 0;
    t.addEventListener(rt::Timer::TIMER, [&](rt::Event&) { ticks.push_back(loop.now()); });
    t.addEventListener(rt::Timer::TIMER_COMPLETE, [&](rt::Event&) { ++completes; });
    t.start();
    // One step crosses all three due times. now() still reads 1000, 2000 and 3000 inside the
    // handlers, not the end of the step.
    loop.advance(5000);
    EXPECT_EQ(ticks, (std::vector<double>{1000, 2000, 3000}));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.currentCount(), 3);
    t.start();  // spent: stays stopped until reset
    EXPECT_FALSE(t.running());
    t.reset();
    EXPECT_EQ(t.currentCount(), 0);
}

TEST_F(ManualLoop, StopThenStartKeepsCountAndWaitsAWholeDelay) {
    rt::Timer t(1000, 0);
    std::vector<double> ticks;
    t.addEventListener(rt::Timer::TIMER, [&](rt::Event&) { ticks.push_back(loop.now()); });
    t.start();
    loop.advance(1500);
    t.stop();
    loop.advance(2000);  // t = 3500, nothing while stopped
    // The 500 ms that had passed before the stop do not count. The next tick comes at 3500 + 1000
    // = 4500, where a kept remainder would give 4000.
    t.start();
    loop.advance(999);
    EXPECT_EQ(ticks.size(), 1u);
    loop.advance(1);
    EXPECT_EQ(ticks, (std::vector<double>{1000, 4500}));
    EXPECT_EQ(t.currentCount(), 2);
}

TEST_F(ManualLoop, RestartInsideHandlerWaitsAWholeDelay) {
    rt::Timer t(1000, 0);
    std::vector<double> ticks;
    t.addEventListener(rt::Timer::TIMER, [&](rt::Event&) {
        ticks.push_back(loop.now());
        // The new delay starts from the time of the current tick, so restarting neither repeats a
        // tick nor shifts the later ones.
        t.stop();
        t.start();
    });
    t.start();
    loop.advance(3000);
    EXPECT_EQ(ticks, (std::vector<double>{1000, 2000, 3000}));
}

TEST_F(ManualLoop, TiesFireInCreationOrder) {
    std::vector<std::string> order;
    // Created as a, b, c but started as b, c, a. At 250 only c is due; at 500 all three are, and
    // they fire as a, b, c, so the order of starting has no effect.
    rt::Timer a(500, 1), b(500, 1), c(250, 2);
    b.addEventListener(rt::Timer::TIMER, [&](rt::Event&) { order.push_back("b"); });
    a.addEventListener(rt::Timer::TIMER, [&](rt::Event&) { order.push_back("a"); });
    c.addEventListener(rt::Timer::TIMER, [&](rt::Event&) { order.push_back("c"); });
    b.start();
    c.start();
    a.start();
    loop.advance(600);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b", "c"}));
}

TEST_F(ManualLoop, DeactivationStopsTheAnimationClockButNotTimers) {
    int delayed = 0, ticks = 0;
    loop.animation().delayedCall(100, [&] { ++delayed; });
    rt::Timer t(100, 0);
    t.addEventListener(rt::Timer::TIMER, [&](rt::Event&) { ++ticks; });
    t.start();
    // Over the next 500 ms the timer ticks five times while the 100 ms delayed call stays pending.
    // It fires during the first 100 ms after reactivation.
    loop.setActive(false);
    loop.advance(500);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(ticks, 5);
    loop.setActive(true);
    loop.advance(100);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(ticks, 6);
}

TEST_F(ManualLoop, PostedTasksRunOnTheNextFrameAndThrowingOnesAreTraced) {
    rt::TraceCapture capture;
    std::vector<int> order;
    loop.post([&] {
        order.push_back(1);
        // Posted while the queue is being run, so it waits for the following frame. That is why 3
        // comes after 2, and only on the second advance.
        loop.post([&] { order.push_back(3); });
    });
    // Sits between two good tasks to show that an exception is traced and does not keep the later
    // ones from running.
    loop.post([] { throw std::runtime_error("task failed"); });
    loop.post([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    // A step of zero still runs a frame, so the tasks run without the clock moving.
    loop.advance(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    loop.advance(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(capture.contains("task failed"));
}

TEST_F(ManualLoop, TimerDestroyedInItsOwnHandler) {
    auto t = std::make_unique<rt::Timer>(100, 1);
    int completes = 0;
    // Destroys the timer, and with it the listener that is running, in the middle of a dispatch.
    // With a repeat count of 1 the completion event would come next; it must not be sent.
    t->addEventListener(rt::Timer::TIMER, [&](rt::Event&) { t.reset(); });
    t->addEventListener(rt::Timer::TIMER_COMPLETE, [&](rt::Event&) { ++completes; });
    t->start();
    loop.advance(300);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(completes, 0);
}

TEST(ScaledClock, RunsFasterThanTheSystemClock) {
    rt::ScaledClock fast(50);
    rt::SystemClock plain;
    // The fast clock is read first here, so its interval covers the whole wait. At least 5 ms of
    // real time at 50 times the speed is about 250 ms, well above the bound of 100.
    double f0 = fast.nowMs(), p0 = plain.nowMs();
    while (plain.nowMs() - p0 < 5) {
    }
    EXPECT_GT(fast.nowMs() - f0, 100);
}

// run() on a real clock: work that chains over posted tasks and short timers finishes between two
// frames instead of taking a frame per link, work that never ends does not hold frames back, and a
// quit asked between frames ends the loop before another frame.
class RunningLoop : public ::testing::Test {
protected:
    // A frame interval of 200 ms leaves a long gap in which work between frames can be observed.
    RunningLoop() : loop(std::make_shared<rt::SystemClock>()) { loop.setFrameIntervalMs(200); }

    // Frames until the callback returns true; the frames seen.
    int runFramesUntil(const std::function<bool(int frame)>& done) {
        int frames = 0;
        loop.onFrame([&](double) {
            ++frames;
            // Quitting from inside the frame callback ends run() with that frame, so the returned
            // count includes the frame that satisfied the condition.
            if (done(frames)) loop.quit();
        });
        loop.run();
        return frames;
    }

    rt::Loop loop;
};

TEST_F(RunningLoop, ChainsOfTasksAndTimersFinishBetweenTwoFrames) {
    int links = 0;
    std::unique_ptr<rt::Timer> timer;
    std::function<void()> next = [&] {
        // Odd links post the next one directly and even links go through a 1 ms timer, so the
        // chain moves forward only if both kinds of work are handled between frames.
        if (++links % 2 == 1) {
            loop.post(next);
            return;
        }
        // Replaces the timer of the previous even link. This runs in a posted task, not inside
        // that timer's own handler.
        timer = std::make_unique<rt::Timer>(1, 1, &loop);
        timer->addEventListener(rt::Timer::TIMER_COMPLETE, [&](rt::Event&) { loop.post(next); });
        timer->start();
    };
    loop.post(next);
    int linksAtSecondFrame = -1;
    runFramesUntil([&](int frame) {
        // Taken at the second frame, so the count covers one full gap between frames.
        if (frame == 2) linksAtSecondFrame = links;
        return frame == 2;
    });
    // Frame by frame this would be two links; between the frames, 1 ms timers and tasks by the dozen.
    EXPECT_GE(linksAtSecondFrame, 30);
}

TEST_F(RunningLoop, ADelayedCallStartedBetweenFramesCountsFromWhenItWasStarted) {
    double startedAt = -1, firedAt = -1;
    // The 100 ms end falls between two frames that are 200 ms apart, so the delayed call is
    // started in the middle of a gap.
    rt::Timer timer(100, 1, &loop);
    timer.addEventListener(rt::Timer::TIMER_COMPLETE, [&](rt::Event&) {
        startedAt = loop.now();
        loop.animation().delayedCall(150, [&] { firedAt = loop.now(); });
    });
    timer.start();
    runFramesUntil([&](int) { return firedAt >= 0; });
    ASSERT_GE(startedAt, 0);
    // The frame after the timer comes 200 ms after the one before it; crediting the delayed call with
    // that whole frame would fire it 100 ms after it was started.
    EXPECT_GE(firedAt - startedAt, 149.9);
}

TEST_F(RunningLoop, WorkThatNeverEndsStillLetsFramesThrough) {
    // The task posts itself again each time it runs, so the queue never empties. If the loop
    // drained it before drawing, the fifth frame would not come and the test would hang.
    std::function<void()> again = [&] { loop.post(again); };
    loop.post(again);
    loop.setFrameIntervalMs(5);
    EXPECT_EQ(runFramesUntil([](int frame) { return frame == 5; }), 5);
}

TEST_F(RunningLoop, AQuitBetweenFramesEndsTheLoopBeforeAnotherFrame) {
    int frames = 0;
    loop.onFrame([&](double) {
        // Posted from the first frame, so the quit runs in the gap after it. Its argument is what
        // run() returns.
        if (++frames == 1) loop.post([&] { loop.quit(3); });
    });
    EXPECT_EQ(loop.run(), 3);
    EXPECT_EQ(frames, 1);
}

struct Node : rt::EventDispatcher {
    Node* parent = nullptr;
    std::string name;
    std::vector<std::string>* log = nullptr;
    // Supplies the next stop for a bubbling event; a null parent ends the path.
    EventDispatcher* bubbleParent() const override { return parent; }
    // Adds a "?" if the event names a current target other than the node whose handler is running,
    // so plain names in the log also prove that currentTarget() is updated at each step.
    void onPing(rt::Event& e) { log->push_back(name + (e.currentTarget() == this ? "" : "?")); }
};

TEST(EventDispatcher, BubblesAndStops) {
    std::vector<std::string> log;
    Node root, mid, leaf;
    root.name = "root";
    mid.name = "mid";
    leaf.name = "leaf";
    mid.parent = &root;
    leaf.parent = &mid;
    for (Node* n : {&root, &mid, &leaf}) {
        n->log = &log;
        n->addEventListener("ping", n, &Node::onPing);
        n->addEventListener("ping", n, &Node::onPing);  // one registration
    }
    rt::Event e("ping", true);
    leaf.dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf", "mid", "root"}));
    EXPECT_EQ(e.target(), &leaf);

    log.clear();
    // Added after mid's own listener. mid is still logged, and only the step up to root is cut
    // off.
    mid.addEventListener("ping", [&](rt::Event& ev) { ev.stopPropagation(); });
    leaf.dispatchEventWith("ping", true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf", "mid"}));

    log.clear();
    leaf.addEventListener("ping", [&](rt::Event& ev) { ev.stopImmediatePropagation(); });
    // Removing and adding again moves onPing behind the stopper on the same node. The stopper then
    // runs first, so neither leaf's remaining listener nor any parent is reached.
    leaf.removeEventListener("ping", &leaf, &Node::onPing);
    leaf.addEventListener("ping", &leaf, &Node::onPing);  // now after the stopper
    leaf.dispatchEventWith("ping", true);
    EXPECT_TRUE(log.empty());

    log.clear();
    rt::Event flat("ping", false);
    root.dispatchEvent(flat);
    EXPECT_EQ(log, (std::vector<std::string>{"root"}));
}

TEST(EventDispatcher, PreventDefaultIsReported) {
    rt::EventDispatcher d;
    d.addEventListener("key", [](rt::Event& e) { e.preventDefault(); });
    // The result is false when a listener prevented the default. It is true for "other", which has
    // no listener at all.
    EXPECT_FALSE(d.dispatchEventWith("key"));
    EXPECT_TRUE(d.dispatchEventWith("other"));
    EXPECT_EQ(d.numEventListeners("key"), 1u);
    d.removeEventListeners("key");
    EXPECT_FALSE(d.hasEventListener("key"));
}

}  // namespace
