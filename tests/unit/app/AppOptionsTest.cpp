/*
 * Checks how command-line options are parsed, how the device capabilities are derived from them
 * and how desktop keys map to the runtime's key codes. The options feed the capabilities:
 * platform, screen size and dpi set on an AppOptions object reappear in what fromOptions returns.
 * The debugger flag comes from the HC_DEBUGGER environment variable instead, so that test sets and
 * clears it around the calls.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Capabilities.h"
#include "app/KeyMapping.h"
#include "display/Keyboard.h"

namespace {

TEST(AppOptions, ParsesKnownOptionsAndHandsBackTheRest) {
    rt::AppOptions o;
    std::string serviceUrl;
    // A caller's option goes through the same parse as the built-in ones; the handler returns true
    // to accept the value.
    o.addOption("service-url", true, [&](const std::string& v, std::string&) {
        serviceUrl = v;
        return true;
    });
    std::vector<std::string> rest;
    std::string error;
    ASSERT_TRUE(
        o.parse({"--screen", "720x1280", "--platform=ios", "--time-scale", "8", "--headless", "--dpi", "326",
                 "--service-url", "http://127.0.0.1:9", "--data-dir=/tmp/x", "extra", "--script", "s.txt"},
                &rest, &error))
        << error;
    EXPECT_EQ(o.screenWidth, 720);
    EXPECT_EQ(o.screenHeight, 1280);
    EXPECT_TRUE(o.isIos());
    EXPECT_DOUBLE_EQ(o.timeScale, 8);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dpi, 326);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(serviceUrl, "http://127.0.0.1:9");
    // An option that nobody registered is no error: it comes back whole and in its original order,
    // along with plain arguments.
    EXPECT_EQ(rest, (std::vector<std::string>{"--data-dir=/tmp/x", "extra"}));

    rt::AppOptions defaults;
    EXPECT_EQ(defaults.screenWidth, 480);
    EXPECT_EQ(defaults.screenHeight, 800);
    EXPECT_EQ(defaults.platform, "and");
    EXPECT_EQ(defaults.dpi, 240);
    EXPECT_TRUE(defaults.scriptPath.empty());  // no automation unless asked for
}

TEST(AppOptions, BadValuesAreErrors) {
    // Covers values of the wrong form or out of range, a missing value, a value given to a plain
    // flag and an empty script path.
    const std::vector<std::vector<std::string>> bad = {
        {"--screen", "720"},    {"--screen", "0x100"},
        {"--screen=axb"},       {"--platform", "desktop"},
        {"--time-scale", "-1"}, {"--time-scale", "fast"},
        {"--dpi", "0"},         {"--screen"},
        {"--headless=yes"},     {"--script="},
    };
    for (const auto& args : bad) {
        rt::AppOptions o;
        std::string error;
        EXPECT_FALSE(o.parse(args, nullptr, &error)) << args.front();
        EXPECT_FALSE(error.empty());
    }
}

TEST(Capabilities, FamilyTextsDebuggerAndScreen) {
    rt::AppOptions o;
    o.dpi = 320;
    o.screenWidth = 720;
    o.screenHeight = 1280;
    unsetenv("HC_DEBUGGER");
    auto c = rt::Capabilities::fromOptions(o);
    EXPECT_EQ(c.platformPrefix, "AND");
    EXPECT_EQ(c.version.substr(0, 4), "AND ");
    EXPECT_FALSE(c.isIos());
    EXPECT_FALSE(c.isDebugger);
    EXPECT_EQ(c.screenDPI, 320);
    EXPECT_EQ(c.screenResolutionX, 720);

    o.platform = "ios";
    setenv("HC_DEBUGGER", "1", 1);
    auto i = rt::Capabilities::fromOptions(o);
    // Cleared straight after the capabilities are built, so the variable does not reach later
    // tests.
    unsetenv("HC_DEBUGGER");
    EXPECT_EQ(i.platformPrefix, "IOS");
    EXPECT_NE(i.manufacturer.find("iOS"), std::string::npos);
    EXPECT_TRUE(i.isIos());
    EXPECT_TRUE(i.isDebugger);
}

TEST(KeyMapping, DeviceKeysOnTheDesktop) {
    struct Case {
        SDL_Keycode key;
        bool textInput;
        std::uint32_t code;
    };
    // Backspace is the one key listed both ways: it acts as the device's back key, but deletes
    // text while a text field has the input. A key without a mapping gives 0.
    const Case cases[] = {
        {SDLK_ESCAPE, false, rt::Keyboard::ESCAPE},
        {SDLK_AC_BACK, true, rt::Keyboard::BACK},
        {SDLK_BACKSPACE, false, rt::Keyboard::BACK},
        {SDLK_BACKSPACE, true, rt::Keyboard::BACKSPACE},
        {SDLK_RETURN, false, rt::Keyboard::ENTER},
        {SDLK_a, false, 'A'},
        {SDLK_7, false, '7'},
        {SDLK_F5, false, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::KeyMapping::keyCode(c.key, c.textInput), c.code) << c.key;
    // Pins the number itself, since the table above compares only with the constant and would not
    // notice if it changed.
    EXPECT_EQ(rt::Keyboard::BACK, 16777238u);
    EXPECT_EQ(rt::KeyMapping::charCode(SDLK_a, KMOD_LSHIFT), static_cast<std::uint32_t>('A'));
    EXPECT_EQ(rt::KeyMapping::charCode(SDLK_a, 0), static_cast<std::uint32_t>('a'));
}

}  // namespace
