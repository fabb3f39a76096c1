// The packaged settings: lookup by id, run-time overrides, the synchronous and the asynchronous load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchDir.h"
#include "app/ConfigSettings.h"
#include "core/Clock.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "data/PackageFile.h"

namespace clienttest {
namespace {

// The last property is the one that GAME_SERVICE_HOST looks up, so "embedded" is what shows when
// no override is set.
const char* kSettings = R"(<?xml version="1.0" encoding="utf-8"?>
<cs:settings xmlns:cs="urn:harrow-club:config-settings">
  <cs:property id="login_audio" value="assets/audio/login"/>
  <cs:property id="remaining_audio" value="assets/audio/remaining"/>
  <cs:property id="game_PosXml_name" value="gamescreen.xml"/>
  <cs:property id="game_service_url" value="embedded"/>
</cs:settings>
)";

class ConfigSettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        loop.makeCurrent();
        dir.write("ConfigSetting.xml", kSettings);
        // File names given to the settings are resolved against this directory, so the tests read
        // the scratch files and not the real package.
        rt::PackageFile::setApplicationDirectory(dir.path());
    }
    // The settings are a singleton that outlives each test, so overrides and listeners must be
    // removed here; a listener left behind would refer to locals of a finished test. Values loaded
    // from a file are not cleared, which is why a test loads its own file before it relies on
    // them.
    void TearDown() override {
        rt::PackageFile::setApplicationDirectory({});
        settings().clearValue("remaining_audio");
        settings().clearValue("not_in_file");
        settings().clearValue(ConfigSettings::GAME_SERVICE_HOST);
        settings().removeEventListeners();
    }
    static ConfigSettings& settings() { return ConfigSettings::getInstance(); }
    // Advances the manual clock far enough for a pending asynchronous load to be read, parsed and
    // announced.
    void runFrames() { loop.advance(200); }

    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    ScratchDir dir;
    rt::TraceCapture traces;
};

TEST_F(ConfigSettingsFixture, ALoadedFileAnswersEachIdWithItsValueAndUnknownIdsWithEmptyText) {
    ASSERT_TRUE(settings().loadConfigSettingsNow("ConfigSetting.xml"));
    EXPECT_TRUE(settings().isLoaded());
    EXPECT_EQ(settings().getValue("remaining_audio"), "assets/audio/remaining");
    EXPECT_EQ(settings().getValue("game_PosXml_name"), "gamescreen.xml");
    EXPECT_EQ(settings().getValue("pelko"), "");
    EXPECT_EQ(settings().getValue(""), "");
}

TEST_F(ConfigSettingsFixture, AValueSetAtRunTimeWinsUntilClearedAlsoOverAReload) {
    // The app:/ prefix and the bare name used below lead to the same file.
    ASSERT_TRUE(settings().loadConfigSettingsNow("app:/ConfigSetting.xml"));
    EXPECT_EQ(settings().getValue(ConfigSettings::GAME_SERVICE_HOST), "embedded");
    settings().setValue(ConfigSettings::GAME_SERVICE_HOST, "http://127.0.0.1:41234");
    settings().setValue("not_in_file", "x");
    ASSERT_TRUE(settings().loadConfigSettingsNow("ConfigSetting.xml"));
    EXPECT_EQ(settings().getValue(ConfigSettings::GAME_SERVICE_HOST), "http://127.0.0.1:41234");
    // An override needs no matching property in the file, and the reload keeps it as well.
    EXPECT_EQ(settings().getValue("not_in_file"), "x");
    settings().clearValue(ConfigSettings::GAME_SERVICE_HOST);
    // Clearing uncovers the value from the file, which the override had hidden and not replaced.
    EXPECT_EQ(settings().getValue(ConfigSettings::GAME_SERVICE_HOST), "embedded");
}

TEST_F(ConfigSettingsFixture, TheAsynchronousLoadParsesOnTheLoopAndThenSendsInit) {
    dir.write(
        "Other.xml",
        R"(<cs:settings xmlns:cs="urn:x"><cs:property id="remaining_audio" value="later"/></cs:settings>)");
    std::vector<std::string> heard;
    // The checks run inside the listener because the new values must already be in place when INIT
    // is sent, not just some time later.
    settings().addEventListener(ConfigSettings::INIT, [&](rt::Event& e) {
        heard.push_back(e.type() + (e.bubbles() ? " bubbling" : ""));
        EXPECT_EQ(settings().getValue("remaining_audio"), "later");
        EXPECT_TRUE(settings().isLoaded());
    });
    settings().loadConfigSettings("Other.xml");
    // Nothing is sent from within the call itself, so a caller may also add its listener right
    // after starting the load.
    EXPECT_TRUE(heard.empty());
    runFrames();
    EXPECT_EQ(heard, std::vector<std::string>{"init bubbling"});
}

TEST_F(ConfigSettingsFixture, AMissingOrMalformedFileIsTracedAndLeavesTheSettingsAsTheyWere) {
    ASSERT_TRUE(settings().loadConfigSettingsNow("ConfigSetting.xml"));
    int inits = 0;
    settings().addEventListener(ConfigSettings::INIT, [&](rt::Event&) { ++inits; });

    settings().loadConfigSettings("Missing.xml");
    runFrames();
    EXPECT_TRUE(traces.contains("Missing.xml"));

    dir.write("Broken.xml", "<cs:settings><cs:property id=");
    settings().loadConfigSettings("Broken.xml");
    runFrames();
    // The synchronous load reports the same malformed file through its return value.
    EXPECT_FALSE(settings().loadConfigSettingsNow("Broken.xml"));
    EXPECT_FALSE(settings().loadConfigSettingsNow("../outside.xml"));

    // INIT stands for success alone, so a caller waiting for it hears nothing after a failed load.
    // The values from the earlier good load stay in use.
    EXPECT_EQ(inits, 0);
    EXPECT_TRUE(settings().isLoaded());
    EXPECT_EQ(settings().getValue("remaining_audio"), "assets/audio/remaining");
}

}  // namespace
}  // namespace clienttest
