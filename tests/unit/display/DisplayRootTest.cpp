/*
 * Checks how a design space is fitted into a window and how the display root links stage, viewport
 * and loop. The fixture's loop runs on a manual clock, so time passes only in advance() and the
 * number of frames is exact. Tests change the viewport, the stage size or the running state, then
 * read the scale, the mapped point or the listeners' counters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Loop.h"
#include "display/DisplayRoot.h"
#include "display/EnterFrameEvent.h"
#include "display/Events.h"
#include "display/ResizeEvent.h"
#include "display/Sprite.h"

namespace {

TEST(Viewport, ShowAllFitsTheDesignSpaceAndCentresIt) {
    struct Case {
        double sw, sh;
        rt::Rectangle expected;
    };
    const Case cases[] = {
        {480, 800, {0, 0, 480, 800}},
        {720, 1280, {0, 40, 720, 1200}},
        {1536, 2048, {153.6, 0, 1228.8, 2048}},
    };
    for (const auto& c : cases) {
        // The smaller of the two ratios wins and the rest is split evenly: for 720 x 1280 that is
        // min(1.5, 1.6) = 1.5, so the height is 1200 and 40 stays free above and below.
        rt::Viewport v = rt::Viewport::showAll(480, 800, c.sw, c.sh);
        EXPECT_NEAR(v.x, c.expected.x, 1e-9) << c.sw;
        EXPECT_NEAR(v.y, c.expected.y, 1e-9) << c.sw;
        EXPECT_NEAR(v.width, c.expected.width, 1e-9) << c.sw;
        EXPECT_NEAR(v.height, c.expected.height, 1e-9) << c.sw;
    }
}

struct RootFixture : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    // Built from the loop, which is built from the clock, so these three members must stay in this
    // order.
    rt::DisplayRoot root{loop, 480, 800};
    void SetUp() override {
        loop.makeCurrent();
        loop.setFrameIntervalMs(10);
    }
};

TEST_F(RootFixture, ContentScaleAndWindowMapping) {
    EXPECT_EQ(rt::DisplayRoot::current(), &root);
    EXPECT_DOUBLE_EQ(root.contentScaleFactor(), 1);
    root.setViewport(rt::Viewport::showAll(480, 800, 720, 1280));
    EXPECT_DOUBLE_EQ(root.contentScaleFactor(), 1.5);
    // The bar above the viewport is taken off first: (640 - 40) / 1.5 = 400.
    rt::Point p = root.windowToStage(360, 40 + 600);
    EXPECT_NEAR(p.x, 240, 1e-9);
    EXPECT_NEAR(p.y, 400, 1e-9);
    // The stage's own size changes announce themselves.
    double seenW = 0;
    root.stage()->addEventListener(rt::Events::RESIZE,
                                   [&](rt::Event& e) { seenW = static_cast<rt::ResizeEvent&>(e).width(); });
    root.stage()->setStageSize(720, 1280);
    EXPECT_DOUBLE_EQ(seenW, 720);
    EXPECT_DOUBLE_EQ(root.contentScaleFactor(), 1);
}

TEST_F(RootFixture, EnterFrameOnlyWhileStartedActiveAndOnStage) {
    auto main = std::make_shared<rt::Sprite>();
    int created = 0;
    // Must be added before setRoot(), which sends the event while it runs.
    root.addEventListener(rt::Events::ROOT_CREATED, [&](rt::Event&) { ++created; });
    root.setRoot(main);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(main->stage(), root.stage().get());
    auto child = main->addChild(std::make_shared<rt::Sprite>());
    auto offStage = std::make_shared<rt::Sprite>();
    int frames = 0, offFrames = 0;
    double passed = 0;
    child->addEventListener(rt::Events::ENTER_FRAME, [&](rt::Event& e) {
        ++frames;
        passed += static_cast<rt::EnterFrameEvent&>(e).passedTime();
    });
    offStage->addEventListener(rt::Events::ENTER_FRAME, [&](rt::Event&) { ++offFrames; });
    loop.advance(100);
    EXPECT_EQ(frames, 10);
    EXPECT_NEAR(passed, 0.1, 1e-9);
    root.stop();
    loop.advance(100);
    // Restarted before the loop is deactivated, so that each condition is tested alone.
    root.start();
    loop.setActive(false);
    loop.advance(100);
    loop.setActive(true);
    EXPECT_EQ(frames, 10);
    child->removeFromParent();
    loop.advance(50);
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(offFrames, 0);
}

}  // namespace
