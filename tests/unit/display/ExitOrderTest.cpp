#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/Loop.h"
#include "display/FrameAnimation.h"
#include "display/Quad.h"
#include "display/Texture.h"
#include "display/Tween.h"
#include "display/Tweens.h"

namespace {

// A static that owns a running tween, started after the static was built (the first tween of the
// process): the registry of running tweens must still be there when the static goes at exit.
// In a fresh process of its own, so that tweens of earlier tests do not change the exit order.
TEST(ExitOrderDeathTest, ATweenOwnedByAStaticGoesCleanlyAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            struct Screen {
                rt::Loop loop{std::make_shared<rt::ManualClock>()};
                std::shared_ptr<rt::Quad> quad = std::make_shared<rt::Quad>(10, 10);
                std::shared_ptr<rt::Tween> tween;
            };
            static Screen screen;
            screen.tween = rt::Tween::create(screen.quad, 5);
            screen.tween->moveTo(100, 0);
            screen.tween->start(&screen.loop.animation());
            std::exit(rt::Tweens::containsTweens(screen.quad.get()) ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// What a static holds goes after the program's loop: a tween and a frame animation whose clock is
// gone are no longer running, and stopping them reaches nothing.
TEST(ExitOrder, ATweenAndAFrameAnimationOutliveTheirClock) {
    auto quad = std::make_shared<rt::Quad>(10, 10);
    auto frames = std::vector<std::shared_ptr<rt::Texture>>{rt::Texture::fromColor(4, 4, 0xFF0000),
                                                            rt::Texture::fromColor(4, 4, 0x00FF00)};
    auto spinner = std::make_shared<rt::FrameAnimation>(frames, 12);
    std::shared_ptr<rt::Tween> tween;
    {
        rt::Loop loop(std::make_shared<rt::ManualClock>());
        tween = rt::Tween::create(quad, 5);
        tween->moveTo(100, 0);
        tween->start(&loop.animation());
        spinner->attachToClock(&loop.animation());
        spinner->play();
        loop.advance(100);
        ASSERT_TRUE(tween->isRunning());
        ASSERT_TRUE(spinner->isAttachedToClock());
    }
    EXPECT_FALSE(tween->isRunning());
    EXPECT_FALSE(rt::Tweens::containsTweens(quad.get()));
    tween->stop();
    EXPECT_FALSE(spinner->isAttachedToClock());
    spinner->detachFromClock();
}

}  // namespace
