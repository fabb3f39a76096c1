// The program's command line: the game's own options over the runtime's, and clear refusals.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/GameOptions.h"

namespace {

using Args = std::vector<std::string>;

// Mixes the two spellings an option may take, the value as the next argument (--screen 720x1280)
// and the value after an equals sign (--time-scale=20), so one parse has to handle both and sort
// the values between o.app and the game's own fields.
TEST(GameOptions, TakesTheGameAndRuntimeOptionsTogether) {
    GameOptions o;
    EXPECT_EQ(o.parse(Args{"--screen", "720x1280", "--platform", "ios", "--time-scale=20", "--headless",
                           "--script", "s.txt", "--service-url", "http://127.0.0.1:9", "--data-dir",
                           "/tmp/hc-data", "--device=dev.json"}),
              GameOptions::Action::Run);
    EXPECT_EQ(o.app.screenWidth, 720);
    EXPECT_EQ(o.app.screenHeight, 1280);
    EXPECT_TRUE(o.app.isIos());
    EXPECT_EQ(o.app.timeScale, 20);
    EXPECT_TRUE(o.app.headless);
    EXPECT_EQ(o.app.scriptPath, "s.txt");
    EXPECT_EQ(o.serviceUrl, "http://127.0.0.1:9");
    EXPECT_EQ(o.dataDirectory(), std::filesystem::path("/tmp/hc-data"));
    EXPECT_EQ(o.deviceFile, "dev.json");
}

TEST(GameOptions, HelpAndVersionAnswerInsteadOfRunning) {
    GameOptions help;
    // The plain flag in front must not settle the outcome: --help still makes the result Help
    // rather than Run.
    EXPECT_EQ(help.parse(Args{"--headless", "--help"}), GameOptions::Action::Help);
    const std::string text = help.helpText();
    for (const char* option : {"--service-url", "--data-dir", "--screen", "--platform", "--time-scale",
                               "--headless", "--script", "--version", "HC_SERVICE_URL"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
    GameOptions version;
    EXPECT_EQ(version.parse(Args{"--version"}), GameOptions::Action::Version);
}

TEST(GameOptions, WithoutDataDirTheUserDataDirectoryIsUsed) {
    GameOptions o;
    ASSERT_EQ(o.parse(Args{}), GameOptions::Action::Run);
    // Only the last component is compared, since the directories above it depend on the user and
    // the platform.
    EXPECT_EQ(o.dataDirectory().filename(), "harrow-club");
}

// One row of the refusal table. The name becomes part of the test's name, so gtest needs it unique
// and made of letters, digits and underscores.
struct BadCase {
    std::string name;
    Args args;
    std::string message;  // a fragment of the error
};

// gtest prints a parameter through this operator; without it a failure would show the struct's raw
// bytes.
std::ostream& operator<<(std::ostream& out, const BadCase& c) {
    return out << c.name;
}

class GameOptionsRefusal : public ::testing::TestWithParam<BadCase> {};

TEST_P(GameOptionsRefusal, FailsWithAReason) {
    GameOptions o;
    EXPECT_EQ(o.parse(GetParam().args), GameOptions::Action::Fail);
    EXPECT_NE(o.error().find(GetParam().message), std::string::npos) << o.error();
}

// A value is taken before it is judged: --service-url at the end of the line has none and gets
// "needs a value", while --service-url --headless takes the second option as its value and fails
// with "wants". Likewise --data-dir= carries an empty value, refused as a bad one and not as a
// missing one.
INSTANTIATE_TEST_SUITE_P(
    BadArguments, GameOptionsRefusal,
    ::testing::Values(BadCase{"unknown_option", {"--fullscreen"}, "unknown option --fullscreen"},
                      BadCase{"bare_argument", {"play"}, "unexpected argument play"},
                      BadCase{"missing_value", {"--service-url"}, "--service-url needs a value"},
                      BadCase{"other_scheme", {"--service-url", "ftp://127.0.0.1"}, "--service-url wants"},
                      BadCase{"no_host", {"--service-url=http://"}, "--service-url wants"},
                      BadCase{"port_only", {"--service-url=http://:8080"}, "--service-url wants"},
                      BadCase{"blank_in_url", {"--service-url=http://a b"}, "--service-url wants"},
                      BadCase{"option_as_value", {"--service-url", "--headless"}, "--service-url wants"},
                      BadCase{"empty_data_dir", {"--data-dir="}, "--data-dir wants"},
                      BadCase{"bad_screen", {"--screen", "big"}, "--screen wants"},
                      BadCase{"bad_platform", {"--platform", "win"}, "--platform wants"},
                      BadCase{"bad_time_scale", {"--time-scale", "0"}, "--time-scale wants"},
                      BadCase{"flag_with_value", {"--headless=yes"}, "--headless takes no value"}),
    [](const ::testing::TestParamInfo<BadCase>& bad) { return bad.param.name; });

TEST(GameOptions, ServiceAddresses) {
    for (const char* good :
         {"embedded", "http://127.0.0.1:9", "https://play.example/base/", "http://[::1]:80"})
        EXPECT_TRUE(GameOptions::isServiceAddress(good)) << good;
    for (const char* bad :
         {"", "Embedded", "127.0.0.1:9", "http://", "http:///path", "file:///etc", "http://a\tb"})
        EXPECT_FALSE(GameOptions::isServiceAddress(bad)) << bad;
}

}  // namespace
