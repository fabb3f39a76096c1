/*
 * Runs tweens on a loop with a hand-driven clock and checks the values they reach and the
 * callbacks they make. A tween is created for a target, given its goals and started, after which
 * loop.advance() moves the time on and runs the frames that update it. Tween lengths and delays
 * are in seconds, while advance() and the frame interval take milliseconds. No real time passes,
 * so the intermediate values can be worked out beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/Loop.h"
#include "display/Quad.h"
#include "display/Tween.h"
#include "display/Tweens.h"

namespace {

// The clock is declared before the loop, which is built from it. makeCurrent() matters because the
// tweens are started without naming a loop.
struct ManualLoop : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    std::shared_ptr<rt::Quad> quad = std::make_shared<rt::Quad>(10, 10);
    void SetUp() override {
        loop.makeCurrent();
        loop.setFrameIntervalMs(10);
    }
};

TEST(Transitions, KnownValues) {
    struct Case {
        rt::Transition t;
        double ratio;
        double expected;
    };
    // EaseIn is the cube of the ratio, 0.5 giving 0.125, and EaseOut its mirror, 1 - 0.125 =
    // 0.875. EaseInOut joins two half-size cubes: 0.25 gives 0.5 * 0.5 * 0.5 * 0.5 = 0.0625, and
    // 0.75 gives 1 - 0.0625.
    const Case cases[] = {
        {rt::Transition::Linear, 0.25, 0.25},  {rt::Transition::EaseIn, 0.5, 0.125},
        {rt::Transition::EaseOut, 0.5, 0.875}, {rt::Transition::EaseInOut, 0.25, 0.0625},
        {rt::Transition::EaseInOut, 0.5, 0.5}, {rt::Transition::EaseInOut, 0.75, 0.9375},
        {rt::Transition::EaseOutBounce, 1, 1}, {rt::Transition::EaseOutElastic, 1, 1},
        {rt::Transition::EaseInBack, 0, 0},    {rt::Transition::EaseOutBack, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(rt::Transitions::apply(c.t, c.ratio), c.expected, 1e-9)
            << static_cast<int>(c.t) << " " << c.ratio;
    }
    EXPECT_EQ(rt::Transitions::byName("easeInOut"), rt::Transition::EaseInOut);
    // An unknown name falls back to Linear instead of failing.
    EXPECT_EQ(rt::Transitions::byName("nonsense"), rt::Transition::Linear);
}

TEST_F(ManualLoop, LinearMoveReachesTheEndExactlyAndCompletesOnce) {
    int completes = 0, starts = 0;
    auto tween = rt::Tween::create(quad, 0.5);
    tween->moveTo(100, 50).onStart([&] { ++starts; }).onComplete([&] { ++completes; });
    tween->start();
    loop.advance(250);
    EXPECT_NEAR(quad->x(), 50, 1e-6);
    EXPECT_NEAR(quad->y(), 25, 1e-6);
    // Goes far past the end at 500 ms. The values must stop exactly on the goal, and the loop must
    // have dropped the tween.
    loop.advance(1000);
    EXPECT_DOUBLE_EQ(quad->x(), 100);
    EXPECT_DOUBLE_EQ(quad->y(), 50);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween->isRunning());
    EXPECT_EQ(loop.animation().size(), 0u);
}

TEST_F(ManualLoop, EasingDelayAndStartValueTakenAfterTheDelay) {
    auto tween = rt::Tween::create(quad, 1.0, rt::Transition::EaseIn);
    tween->animate("alpha", 0).setDelay(0.5);
    tween->start();
    loop.advance(400);
    quad->setAlpha(0.8);  // changed during the delay: the tween starts from here
    EXPECT_DOUBLE_EQ(quad->alpha(), 0.8);
    loop.advance(600);  // 0.5 s into the tween
    // 400 + 600 ms less the delay of 500 ms is half of the tween, where EaseIn has covered 0.125
    // of the way from 0.8 to 0, so alpha is 0.7.
    EXPECT_NEAR(quad->alpha(), 0.8 - 0.8 * 0.125, 1e-6);
}

TEST_F(ManualLoop, RepeatAndReverse) {
    std::vector<double> atEnds;
    auto tween = rt::Tween::create(quad, 0.1);
    // Three runs go 0 to 10, back to 0 and to 10 again. onRepeat fires between runs, so twice, and
    // the end of the last run calls onComplete instead.
    tween->animate("x", 10).setRepeatCount(3).setReverse(true).onRepeat([&] { atEnds.push_back(quad->x()); });
    int completes = 0;
    tween->onComplete([&] { ++completes; });
    tween->start();
    loop.advance(1000);
    EXPECT_EQ(atEnds, (std::vector<double>{10, 0}));
    EXPECT_DOUBLE_EQ(quad->x(), 10);
    EXPECT_EQ(completes, 1);
}

TEST_F(ManualLoop, RemoveTweensStopsWithoutCompleting) {
    int completes = 0;
    rt::Tweens::tween(quad, 1)->moveTo(100, 0).onComplete([&] { ++completes; });
    rt::Tweens::tween(quad, 2)->fadeTo(0);
    auto other = std::make_shared<rt::Quad>();
    rt::Tweens::tween(other, 1)->moveTo(5, 5);
    loop.advance(500);
    EXPECT_TRUE(rt::Tweens::containsTweens(quad.get()));
    // Removal goes by target: both tweens of quad stop where they are, while the one on other runs
    // on to its goal.
    rt::Tweens::removeTweens(quad.get());
    EXPECT_FALSE(rt::Tweens::containsTweens(quad.get()));
    double x = quad->x();
    loop.advance(2000);
    EXPECT_DOUBLE_EQ(quad->x(), x);
    EXPECT_EQ(completes, 0);
    EXPECT_DOUBLE_EQ(other->x(), 5);
}

TEST_F(ManualLoop, DeactivationFreezesTweens) {
    rt::Tweens::tween(quad, 1)->moveTo(100, 0);
    loop.advance(500);
    loop.setActive(false);
    // The 5000 ms pass while the loop is inactive and do not count for the tween, which still
    // needs its remaining 500 ms afterwards.
    loop.advance(5000);
    EXPECT_NEAR(quad->x(), 50, 1e-6);
    loop.setActive(true);
    loop.advance(500);
    EXPECT_DOUBLE_EQ(quad->x(), 100);
}

TEST_F(ManualLoop, DestroyedTargetEndsTheTweenAndCallbacksMayRemoveIt) {
    // The chained calls return a reference, so shared_from_this() is needed to get a pointer to
    // watch. Held weakly, it does not keep the tween alive.
    std::weak_ptr<rt::Tween> weak = rt::Tweens::tween(quad, 1)->moveTo(100, 0).shared_from_this();
    quad.reset();
    loop.advance(100);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(loop.animation().size(), 0u);

    auto q = std::make_shared<rt::Quad>();
    int updates = 0;
    rt::Tweens::tween(q, 1)->moveTo(10, 0).onUpdate([&] {
        ++updates;
        // Removes the tween while the loop is still updating it. The count of 1 shows that no
        // later frame of the same advance() reaches it.
        rt::Tweens::removeTweens(q.get());
    });
    loop.advance(500);
    EXPECT_EQ(updates, 1);
}

TEST_F(ManualLoop, SetterTweenAndUnknownProperty) {
    double value = 0;
    auto t = rt::Tween::create(static_cast<const void*>(&value), 0.2);
    // The two functions read and write the value. After 50 of 200 ms a quarter of the way to 4 is
    // done, which is 1.
    t->animate([&] { return value; }, [&](double v) { value = v; }, 4).setRoundToInt(true);
    t->start();
    loop.advance(50);
    EXPECT_DOUBLE_EQ(value, 1);
    loop.advance(500);
    EXPECT_DOUBLE_EQ(value, 4);
    auto bad = rt::Tween::create(quad, 0.1);
    bad->animate("noSuchProperty", 1);  // ignored (traced)
    bad->start();
    loop.advance(200);
    // A tween left without a valid property still runs for its time and completes, so code waiting
    // for the end is not stuck.
    EXPECT_TRUE(bad->isComplete());
}

}  // namespace
