/*
 * Checks the arithmetic that places a picture on a screen, with plain numbers and no window. The
 * first test covers the window's size and position within the display's usable area, the second
 * the picture's rectangle inside an output of another shape and the way back from there to picture
 * coordinates.
 */
#include <gtest/gtest.h>

#include "render/PictureFit.h"

namespace {

struct WindowCase {
    const char* what;
    int pictureWidth, pictureHeight;
    rt::Rectangle usable;
    rt::PictureFit::Frame frame;
    rt::Rectangle expected;
};

TEST(PictureFit, TheWindowFitsTheDisplaysUsableAreaAndIsCentredInIt) {
    // In the second case a title bar of 24 leaves 1000 - 24 = 976 rows. The scale is 976 / 1920,
    // the width 1080 * 976 / 1920 = 549, and x is (1280 - 549) / 2 = 365.5, cut to 365.
    const WindowCase cases[] = {
        {"fits: its own size, centred", 480, 800, {0, 0, 1920, 1040}, {}, {720, 120, 480, 800}},
        {"too tall for a 1280 x 1024 display with a panel and a title bar: scaled to the room left",
         1080,
         1920,
         {0, 0, 1280, 1000},
         {24, 0, 0, 0},
         {365, 24, 549, 976}},
        {"too wide and too tall: the tighter side decides",
         1536,
         2048,
         {0, 0, 1000, 1200},
         {},
         {50, 0, 900, 1200}},
        {"on a display right of the first", 720, 1280, {1920, 0, 1920, 1080}, {}, {2576, 0, 607, 1080}},
        {"nothing known of the display: its own size", 1080, 1920, {}, {}, {0, 0, 1080, 1920}},
    };
    for (const auto& c : cases) {
        const rt::Rectangle r = rt::PictureFit::window(c.pictureWidth, c.pictureHeight, c.usable, c.frame);
        EXPECT_EQ(r.x, c.expected.x) << c.what;
        EXPECT_EQ(r.y, c.expected.y) << c.what;
        EXPECT_EQ(r.width, c.expected.width) << c.what;
        EXPECT_EQ(r.height, c.expected.height) << c.what;
        // An empty area has no edges to stay within. Otherwise the frame has to fit too, not just
        // the picture.
        if (!c.usable.isEmpty()) {
            EXPECT_GE(r.y - c.frame.top, c.usable.y) << c.what;
            EXPECT_LE(r.bottom() + c.frame.bottom, c.usable.bottom()) << c.what;
        }
    }
}

TEST(PictureFit, AnyWindowShowsThePictureWholeWithItsAspectAndMapsBack) {
    // Sizes are rounded to the nearest pixel here: 600 * 1080 / 1920 = 337.5 becomes 338, and x is
    // (600 - 338) / 2 = 131.
    struct Case {
        int outputWidth, outputHeight;
        rt::Rectangle expected;
    } cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}},
        {600, 600, {131, 0, 338, 600}},  // black bars left and right
        {1080, 1000, {258, 0, 563, 1000}},
        {540, 2000, {0, 520, 540, 960}},  // bars above and below
    };
    for (const auto& c : cases) {
        const rt::Rectangle r = rt::PictureFit::letterbox(1080, 1920, c.outputWidth, c.outputHeight);
        EXPECT_EQ(r.x, c.expected.x) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(r.y, c.expected.y) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(r.width, c.expected.width) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(r.height, c.expected.height) << c.outputWidth << "x" << c.outputHeight;
        // The middle of the shown rectangle must give the picture's middle, (540, 960), whatever
        // the bars and the rounding.
        const rt::Point centre =
            rt::PictureFit::toPicture(r, 1080, 1920, r.x + r.width / 2, r.y + r.height / 2);
        EXPECT_NEAR(centre.x, 540, 1e-9);
        EXPECT_NEAR(centre.y, 960, 1e-9);
    }
}

}  // namespace
