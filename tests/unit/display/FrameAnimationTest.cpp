/*
 * Checks how a frame animation turns passed time into a frame number. The first and last tests
 * move it through the loop's animation clock, while the completion test calls advanceTime()
 * directly, in seconds, to land just before and after a boundary. All share a fixture whose manual
 * clock ticks every 5 ms.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Loop.h"
#include "display/Events.h"
#include "display/FrameAnimation.h"

namespace {

std::vector<std::shared_ptr<rt::Texture>> frames(int n) {
    std::vector<std::shared_ptr<rt::Texture>> out;
    // Each frame gets its own grey, 0x111111, 0x222222 and so on.
    for (int i = 0; i < n; ++i)
        out.push_back(rt::Texture::fromColor(8, 8, 0x111111u * static_cast<unsigned>(i + 1)));
    return out;
}

struct ClipLoop : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    void SetUp() override {
        loop.makeCurrent();
        loop.setFrameIntervalMs(5);
    }
};

TEST_F(ClipLoop, AdvancesAtItsFrameRateOnlyWhileAttachedAndPlaying) {
    auto textures = frames(4);
    auto clip = std::make_shared<rt::FrameAnimation>(textures, 10);  // 100 ms a frame
    loop.advance(500);
    EXPECT_EQ(clip->currentFrame(), 0);  // not on a clock yet
    clip->attachToClock();
    struct Step {
        double advanceMs;
        int frame;
    };
    // The steps add up to 99, 101, 201 and 351 ms since attaching, and at 100 ms a frame that
    // gives frames 0, 1, 2 and 3.
    for (const Step& s : {Step{99, 0}, Step{2, 1}, Step{100, 2}, Step{150, 3}}) {
        loop.advance(s.advanceMs);
        EXPECT_EQ(clip->currentFrame(), s.frame) << "at " << loop.now();
    }
    EXPECT_EQ(clip->texture(), textures[3]);
    clip->pause();
    loop.advance(1000);
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->play();
    loop.setActive(false);  // deactivated: the animation clock stands still
    loop.advance(1000);
    EXPECT_EQ(clip->currentFrame(), 3);
    loop.setActive(true);
    // The loop is active again by now, so only the detaching can hold the clip still.
    clip->detachFromClock();
    loop.advance(1000);
    EXPECT_EQ(clip->currentFrame(), 3);
}

TEST_F(ClipLoop, CompleteAtTheEndLoopingOrNot) {
    auto clip = std::make_shared<rt::FrameAnimation>(frames(3), 20);  // 150 ms in all
    int completes = 0;
    clip->addEventListener(rt::Events::COMPLETE, [&](rt::Event&) { ++completes; });
    clip->setLoop(false);
    // Frames last 50 ms here, so 149 ms is still inside the third one, which has index 2.
    clip->advanceTime(0.149);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(clip->currentFrame(), 2);
    clip->advanceTime(0.002);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->currentFrame(), 2);  // stays on the last frame
    clip->advanceTime(1);
    EXPECT_EQ(completes, 1);

    clip->stop();
    EXPECT_EQ(clip->currentFrame(), 0);
    clip->setLoop(true);
    clip->play();
    // 175 ms is 150 ms plus 25 ms, which ends inside frame 0 with one more COMPLETE.
    clip->advanceTime(0.175);  // one pass and half a frame
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(ClipLoop, DestroyedClipLeavesTheClock) {
    {
        auto clip = std::make_shared<rt::FrameAnimation>(frames(2), 30);
        clip->attachToClock();
        EXPECT_EQ(loop.animation().size(), 1u);
    }
    // Time passes before the count is read, so the clock may drop the dead clip at once or on its
    // next tick.
    loop.advance(20);
    EXPECT_EQ(loop.animation().size(), 0u);
}

}  // namespace
