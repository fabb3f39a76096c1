#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/Loop.h"
#include "display/Quad.h"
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

}  // namespace
