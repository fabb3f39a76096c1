/*
 * Checks how the progress bar limits its ratio, lays out and colours its fill, and releases its
 * background texture. The fill's horizontal scale follows the ratio, so the tests read its scale
 * and width to see the effect of setRatio.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "WidgetFixture.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/Texture.h"
#include "display/Viewport.h"
#include "utils/ProgressBar.h"

namespace {

using widgets::WidgetFixture;

using ProgressBarTest = WidgetFixture;

TEST_F(ProgressBarTest, RatioIsKeptWithinZeroAndOne) {
    struct Case {
        double written;
        double read;
    };
    // NaN is listed because it fails every ordered comparison, so a plain clamp could let it
    // through; it must read as 0.
    const std::vector<Case> cases = {
        {-0.2, 0},
        {1.5, 1},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {0.5, 0.5},
        {0, 0},
        {1, 1},
        {-std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::infinity(), 1},
    };
    ProgressBar bar(150, 25);
    EXPECT_DOUBLE_EQ(bar.ratio(), 0);  // empty at the start
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // Starts each case from a value no row expects, so an ignored write shows up as 0.3
        // instead of passing on an earlier result.
        bar.setRatio(0.3);
        bar.setRatio(c.written);
        EXPECT_DOUBLE_EQ(bar.ratio(), c.read);
        EXPECT_DOUBLE_EQ(bar.bar()->scaleX(), c.read);
    }
}

TEST_F(ProgressBarTest, GeometryAndColours) {
    // Set before the bar is built, so that its 150 x 25 background gets a 300 x 50 texture.
    root->setViewport(rt::Viewport{0, 0, 960, 1600});  // two pixels per point
    ProgressBar bar(150, 25);
    const double inset = 5;  // a fifth of the height

    ASSERT_EQ(bar.numChildren(), 2);
    EXPECT_EQ(bar.getChildAt(0), bar.background());
    EXPECT_DOUBLE_EQ(bar.background()->width(), 150);
    EXPECT_DOUBLE_EQ(bar.background()->height(), 25);
    EXPECT_DOUBLE_EQ(bar.backgroundTexture()->nativeWidth(), 300);
    EXPECT_DOUBLE_EQ(bar.backgroundTexture()->nativeHeight(), 50);

    // At full ratio the fill is unscaled: 140 x 15 inside the inset.
    bar.setRatio(1);
    EXPECT_DOUBLE_EQ(bar.bar()->x(), inset);
    EXPECT_DOUBLE_EQ(bar.bar()->y(), inset);
    EXPECT_DOUBLE_EQ(bar.bar()->width(), 150 - 2 * inset);
    EXPECT_DOUBLE_EQ(bar.bar()->height(), 25 - 2 * inset);
    EXPECT_EQ(bar.bar()->vertexColor(0), 0xEEEEEEu);
    EXPECT_EQ(bar.bar()->vertexColor(1), 0xEEEEEEu);
    EXPECT_EQ(bar.bar()->vertexColor(2), 0xAAAAAAu);
    EXPECT_EQ(bar.bar()->vertexColor(3), 0xAAAAAAu);

    bar.setRatio(0.5);
    // Half of 140 gives 70.
    EXPECT_DOUBLE_EQ(bar.bar()->width(), (150 - 2 * inset) / 2);

    bar.changeColour(0x00FF00);
    for (int corner = 0; corner < 4; ++corner) EXPECT_EQ(bar.bar()->vertexColor(corner), 0x00FF00u);
}

TEST_F(ProgressBarTest, BackgroundPictureIsReleasedWithTheBar) {
    auto bar = std::make_shared<ProgressBar>(150, 25);
    auto texture = bar->backgroundTexture();
    bar->cleanUp();
    // cleanUp leaves the texture usable; dispose is what releases it, and a second dispose must do
    // no harm.
    EXPECT_FALSE(texture->isDisposed());
    bar->dispose();
    EXPECT_TRUE(texture->isDisposed());
    bar->dispose();

    auto dropped = std::make_shared<ProgressBar>(20, 10);
    std::weak_ptr<rt::Texture> weak = dropped->backgroundTexture();
    // Keeps the texture object alive past the bar, so the check shows that destroying the bar
    // disposes it even while someone else holds a reference.
    auto keep = weak.lock();
    dropped.reset();
    EXPECT_TRUE(keep->isDisposed());
}

}  // namespace
