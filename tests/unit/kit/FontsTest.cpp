/*
 * Checks the font sizes and colours of the shared Fonts object: its defaults, the sizes loaded
 * from an XML file, and the fallbacks for sizes that cannot be used. The getters scale a raw size
 * by factors taken from the current screen, so tests set a screen with kit::setScreen() before
 * they compare numbers. Loading finishes only once frames() has run after loadFont(), which is why
 * the two appear together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "KitFixture.h"
#include "core/Trace.h"
#include "utils/Fonts.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The tests write their XML to this path, and it has to be the one that loadFont() reads, or the
// sizes stay unchanged.
const std::string kFontSizeFile = "assets/themes/defaultTheme/main/480_800/common/fontsize.xml";

// Fonts is one object shared by the whole program, so the defaults are restored both before and
// after a test. The base fixture is set up first and torn down last, which keeps it ready during
// both resets.
struct FontSizes : kit::PackageFixture {
    Fonts& fonts = Fonts::getInstance();
    void SetUp() override {
        kit::PackageFixture::SetUp();
        fonts.restoreDefaultSizes();
    }
    void TearDown() override {
        fonts.restoreDefaultSizes();
        kit::PackageFixture::TearDown();
    }
};

struct Sizes {
    double header, large, medium, small;
};

TEST_F(FontSizes, DefaultsScaleWithTheScreen) {
    struct Case {
        int width, height;
        Sizes expected;
    };
    // On 720 x 1280 contentScaleFactor is 1/1.5 and X_SCALE 1.6: medium is multiplied, not divided.
    const Case cases[] = {{480, 800, {40, 35, 30, 20}}, {720, 1280, {60, 52.5, 48, 30}}};
    for (const Case& c : cases) {
        kit::setScreen(c.width, c.height);
        EXPECT_DOUBLE_EQ(fonts.headerFont(), c.expected.header) << c.width;
        EXPECT_DOUBLE_EQ(fonts.largeFont(), c.expected.large) << c.width;
        EXPECT_DOUBLE_EQ(fonts.mediumFont(), c.expected.medium) << c.width;
        EXPECT_DOUBLE_EQ(fonts.smallFont(), c.expected.small) << c.width;
    }
}

TEST_F(FontSizes, TheFileReplacesTheRawSizes) {
    write(kFontSizeFile, R"(<fontsize>
      <headerfont size="34"/><largefont size="22"/><mediumfont size="20"/><smallfont size="16"/>
      <font30 size="30"/><fontPayoutH size="24"/><fontPayoutTotal size="28"/>
    </fontsize>)");
    fonts.loadFont();
    // Still false right after the call, since the file is read later, in the frames that follow.
    EXPECT_FALSE(fonts.isLoaded());
    frames();
    ASSERT_TRUE(fonts.isLoaded());
    kit::setScreen(720, 1280);
    // The raw sizes stay as in the file and the scale is applied on reading, although the screen
    // changed after loading: 34 * 1.5 = 51, and medium 20 * 1.6 = 32.
    EXPECT_DOUBLE_EQ(fonts.headerFont(), 51);
    EXPECT_DOUBLE_EQ(fonts.largeFont(), 33);
    EXPECT_DOUBLE_EQ(fonts.mediumFont(), 32);
    EXPECT_DOUBLE_EQ(fonts.smallFont(), 24);
    EXPECT_DOUBLE_EQ(fonts.font30(), 45);
    EXPECT_DOUBLE_EQ(fonts.fontPayoutH(), 36);
    EXPECT_DOUBLE_EQ(fonts.fontPayoutTotal(), 42);
}

TEST_F(FontSizes, SizesThatCannotBeDrawnFallBackToSafeOnes) {
    // Before the file: the payout sizes are unset, font30 is 0.
    kit::setScreen(720, 1280);
    EXPECT_TRUE(std::isnan(fonts.rawFontPayoutH()));
    EXPECT_DOUBLE_EQ(fonts.fontPayoutH(), Fonts::SAFE_SIZE * 1.5);
    EXPECT_DOUBLE_EQ(fonts.fontPayoutTotal(), Fonts::SAFE_SIZE * 1.5);
    EXPECT_DOUBLE_EQ(fonts.font30(), Fonts::SAFE_SIZE * 1.5);

    // A file with a missing element, a missing attribute, text, zero and a negative size.
    write(kFontSizeFile, R"(<sizes>
      <headerfont size="big"/><largefont/><mediumfont size="-3"/><smallfont size="0"/>
      <font30 size="INF"/><fontPayoutH size="24"/>
    </sizes>)");
    fonts.loadFont();
    frames();
    ASSERT_TRUE(fonts.isLoaded());
    // Text becomes NaN, whereas a missing attribute or element becomes 0. The raw getters show
    // this difference; the scaled ones replace both.
    EXPECT_TRUE(std::isnan(fonts.rawHeaderFont()));
    EXPECT_EQ(fonts.rawLargeFont(), 0);
    EXPECT_EQ(fonts.rawFontPayoutTotal(), 0);
    // The four main sizes fall back to their own defaults before scaling, as 40 * 1.5 = 60 shows.
    // The sizes without a default use SAFE_SIZE, which gives 30 here.
    EXPECT_DOUBLE_EQ(fonts.headerFont(), 60);
    EXPECT_DOUBLE_EQ(fonts.largeFont(), 52.5);
    EXPECT_DOUBLE_EQ(fonts.mediumFont(), 48);
    EXPECT_DOUBLE_EQ(fonts.smallFont(), 30);
    EXPECT_DOUBLE_EQ(fonts.font30(), 30);
    // The one usable size in the file is kept, 24 * 1.5 = 36, so a bad neighbour does not discard
    // the rest.
    EXPECT_DOUBLE_EQ(fonts.fontPayoutH(), 36);
    EXPECT_DOUBLE_EQ(fonts.fontPayoutTotal(), 30);

    for (double bad : {kNaN, kInf, -kInf, 0.0, -1.0}) {
        fonts.setHeaderFont(bad);
        fonts.setMediumFont(bad);
        EXPECT_DOUBLE_EQ(fonts.headerFont(), 60) << bad;
        EXPECT_DOUBLE_EQ(fonts.mediumFont(), 48) << bad;
    }
    // A size that overflows once scaled.
    fonts.setMediumFont(std::numeric_limits<double>::max());
    EXPECT_DOUBLE_EQ(fonts.mediumFont(), 48);
}

TEST_F(FontSizes, UnsetScaleFactorsCountAsOne) {
    // With no screen set the factors have no value. Counting them as 1 returns the raw defaults.
    kit::unsetScreen();
    EXPECT_DOUBLE_EQ(fonts.headerFont(), 40);
    EXPECT_DOUBLE_EQ(fonts.mediumFont(), 30);
    EXPECT_DOUBLE_EQ(fonts.fontPayoutH(), Fonts::SAFE_SIZE);
}

TEST_F(FontSizes, AFileThatCannotBeReadOrParsedKeepsTheSizes) {
    // Has to exist before loadFont(), because the message is traced while the frames run.
    rt::TraceCapture trace;
    kit::setScreen(480, 800);
    fonts.loadFont();
    frames();
    EXPECT_FALSE(fonts.isLoaded());
    EXPECT_TRUE(trace.contains("Fonts : Message = the font-size file could not be read"));

    // The root element is never closed, so parsing fails. The size 10 that comes before the error
    // must not be taken over, and the header stays at 40.
    write(kFontSizeFile, "<fontsize><headerfont size=\"10\"/>");
    fonts.loadFont();
    frames();
    EXPECT_FALSE(fonts.isLoaded());
    EXPECT_DOUBLE_EQ(fonts.headerFont(), 40);
}

TEST(FontPalette, HoldsTheGameColours) {
    // Colours do not depend on the screen or a file, so this test needs neither the fixture nor a
    // reset.
    const Fonts& fonts = Fonts::getInstance();
    EXPECT_EQ(fonts.colorWhite, 0xFFFFFFu);
    EXPECT_EQ(fonts.colorBlack, 0x000000u);
    EXPECT_EQ(fonts.colorRed, 0xFF0000u);
    EXPECT_EQ(fonts.colorGreen, 0x35B74Bu);
    EXPECT_EQ(fonts.colorGraylite, 0x999999u);
    EXPECT_EQ(fonts.colorGold, 0xFFFF00u);
    EXPECT_EQ(fonts.colorGray, 0x222222u);
    EXPECT_EQ(fonts.colorLightGold, 0xFFFF99u);
    EXPECT_EQ(fonts.colorBlue, 0x003399u);
    EXPECT_EQ(fonts.colorDarkGold, 0x362A19u);
}

}  // namespace
