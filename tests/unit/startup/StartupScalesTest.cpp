// The design space, the letter box and the scale factors of the screens the game is made for.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/Constants.h"
#include "app/StartupScales.h"

namespace {

// Feeds screen sizes to StartupScales::compute and compares the design size, the factors, the
// viewport and the login source with a table. A ScreenCase is one row: a name, the three inputs,
// then the expected results in the order in which the test body checks them. The rows are filled
// by position, so a new field has to go into the same place in each row. A screen without a size
// is tested apart from the table.
struct ScreenCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    int width, height;
    bool ios;
    int targetWidth, targetHeight;
    double xScale, yScale, contentScaleFactor;
    double viewportX, viewportY, viewportWidth, viewportHeight;
    double loginSource;
};

// googletest prints the parameter of a failed case through this operator; without it the message
// would show raw bytes.
std::ostream& operator<<(std::ostream& out, const ScreenCase& c) {
    return out << c.name;
}

class StartupScalesTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(StartupScalesTest, FitsTheDesignSpaceIntoTheScreen) {
    const ScreenCase& c = GetParam();
    const StartupScales s = StartupScales::compute(c.width, c.height, c.ios);
    EXPECT_EQ(s.targetWidth, c.targetWidth);
    EXPECT_EQ(s.targetHeight, c.targetHeight);
    EXPECT_NEAR(s.xScale, c.xScale, 1e-9);
    EXPECT_NEAR(s.yScale, c.yScale, 1e-9);
    EXPECT_NEAR(s.contentScaleFactor, c.contentScaleFactor, 1e-9);
    EXPECT_NEAR(s.viewport.x, c.viewportX, 1e-9);
    EXPECT_NEAR(s.viewport.y, c.viewportY, 1e-9);
    EXPECT_NEAR(s.viewport.width, c.viewportWidth, 1e-9);
    EXPECT_NEAR(s.viewport.height, c.viewportHeight, 1e-9);
    EXPECT_EQ(s.loginSource, c.loginSource);
}

// On 720x1280 the ratios are 720/480 = 1.5 and 1280/800 = 1.6. xScale holds the larger and yScale
// the smaller one, whichever axis they come from. The smaller one fits the picture: 800 * 1.5 =
// 1200 high, leaving (1280 - 1200) / 2 = 40 above.
INSTANTIATE_TEST_SUITE_P(
    Screens, StartupScalesTest,
    ::testing::Values(ScreenCase{"design_size", 480, 800, false, 480, 800, 1, 1, 1, 0, 0, 480, 800,
                                 Constants::ANDROID_LOGIN_SOURCE},
                      // Taller than 3:5: letter-boxed top and bottom.
                      ScreenCase{"phone_720x1280", 720, 1280, false, 480, 800, 1.6, 1.5, 480.0 / 720, 0, 40,
                                 720, 1200, Constants::ANDROID_LOGIN_SOURCE},
                      // Wider than 3:5: letter-boxed left and right.
                      ScreenCase{"tablet_1536x2048", 1536, 2048, false, 480, 800, 3.2, 2.56, 800.0 / 2048,
                                 153.6, 0, 1228.8, 2048, Constants::ANDROID_LOGIN_SOURCE},
                      // The design size is the screen itself.
                      ScreenCase{"ios_1536x2048", 1536, 2048, true, 1536, 2048, 1, 1, 1, 0, 0, 1536, 2048,
                                 Constants::IOS_LOGIN_SOURCE},
                      ScreenCase{"ios_640x1136", 640, 1136, true, 640, 1136, 1, 1, 1, 0, 0, 640, 1136,
                                 Constants::IOS_LOGIN_SOURCE}),
    [](const ::testing::TestParamInfo<ScreenCase>& screen) { return screen.param.name; });

TEST(StartupScales, AScreenOfNoSizeGivesNeutralFactors) {
    // Plain ratios would be 0 here, and their reciprocal a division by zero.
    const StartupScales s = StartupScales::compute(0, 0, false);
    EXPECT_EQ(s.xScale, 1);
    EXPECT_EQ(s.yScale, 1);
    EXPECT_EQ(s.contentScaleFactor, 1);
    EXPECT_EQ(s.viewport.width, 0);
}

}  // namespace
