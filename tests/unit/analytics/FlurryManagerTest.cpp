// The analytics manager over the device's analytics service: the file lines it leads to, the keys
// kept out of the file and the trace, and the factory that hands it out.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/FlurryEvents.h"
#include "analytics/FlurryManager.h"
#include "app/Capabilities.h"
#include "app/ConfigSettings.h"
#include "app/FlurryManagerFactory.h"
#include "app/Global.h"
#include "core/Clock.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "device/Analytics.h"
#include "device/SecretFingerprint.h"
#include "externals/Configuration.h"
#include "net/FakeHttpClient.h"
#include "net/Json.h"
#include "unit/data/TempDir.h"

namespace {

// The three keys differ, so a fingerprint or an id in a check shows which of them was used.
const std::string kAppKey = "HC0BK1E4T3O9M9P9G0KH";
const std::string kAndroidKey = "ANDROIDKEY0123456789";
const std::string kIosKey = "IOSKEY01234567890ABC";

// Each test gets its own directory, loop and analytics service, while the manager, the settings
// and the capabilities are shared by the whole process. The constructor therefore sets the shared
// ones up and the destructor puts them back.
class FlurryManagerTest : public ::testing::Test {
protected:
    FlurryManagerTest() {
        loop.makeCurrent();
        _savedCapabilities = rt::Capabilities::current();
        ConfigSettings::getInstance().setValue(FlurryManager::APP_KEY_SETTING, kAppKey);
        concrete().setAnalytics(&analytics);
    }
    ~FlurryManagerTest() override {
        // The manager outlives the fixture and was given a plain pointer to its analytics member.
        // It is detached here because the destructor's body runs before the members are destroyed.
        concrete().setAnalytics(nullptr);
        ConfigSettings::getInstance().clearValue(FlurryManager::APP_KEY_SETTING);
        ConfigSettings::getInstance().clearValue(ConfigSettings::CONFIG_SERVICE_URL);
        rt::Capabilities::setCurrent(_savedCapabilities);
    }

    // The tests go through the interface that the factory hands out; the concrete class is used
    // for attaching and detaching the service.
    static FlurryManagerInetrface& manager() { return FlurryManagerFactory::flurryManager(); }
    static FlurryManager& concrete() { return FlurryManager::getInstance(); }

    // The remote configuration with both per-platform keys (asked once per process).
    void loadRemoteConfiguration() {
        // A configuration loaded by an earlier test is kept, so this returns early and no request
        // is made. The answer below must therefore carry the same keys whichever test comes first.
        if (Global::config()) return;
        ConfigSettings::getInstance().setValue(ConfigSettings::CONFIG_SERVICE_URL, "config.test");
        Global::initilize();
        ASSERT_EQ(http.size(), 1u);
        http.respond(0, R"({"status":"ok","AppConfigInfo":[{"FLURRY_ANDROID_APPKEY":")" + kAndroidKey +
                            R"(","FLURRY_IOS_APPKEY":")" + kIosKey + R"("}]})");
        // Advancing by 0 lets the loop deliver the answer without moving the clock; the keys are
        // read only after that.
        loop.advance(0);
        ASSERT_EQ(Global::flurryAndroidAppKey(), kAndroidKey);
    }
    void runOn(const std::string& version) {
        // Starts from the saved capabilities each time, so repeated calls change only the version
        // and nothing builds up between cases.
        rt::Capabilities caps = _savedCapabilities;
        caps.version = version;
        rt::Capabilities::setCurrent(caps);
    }

    std::string fileText() const {
        std::ifstream in(analytics.filePath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Reads one JSON value per line. A line that does not parse fails the test but is left out of
    // the result, so the indexes after it move down by one.
    std::vector<rt::Json> fileLines() const {
        std::vector<rt::Json> out;
        std::ifstream in(analytics.filePath());
        for (std::string line; std::getline(in, line);) {
            auto parsed = rt::parseJson(line);
            EXPECT_TRUE(parsed) << line;
            if (parsed) out.push_back(*parsed);
        }
        return out;
    }
    std::string allTraces() const {
        std::string all;
        for (const auto& line : traces.lines()) all += line + "\n";
        return all;
    }

    // The analytics service is declared after the loop and the directory it is built from, so it
    // is destroyed before either of them, and the directory is removed only when the service is
    // gone.
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    rt::FakeHttpClient http{loop};
    testutil::TempDir dir;
    rt::Analytics analytics{loop, dir.path() / "data"};
    rt::TraceCapture traces;

private:
    rt::Capabilities _savedCapabilities;
};

TEST_F(FlurryManagerTest, SessionStartEventsAndSessionEndAreOneLineEach) {
    manager().startSession();
    manager().logEvent("onConfigLoadedEvent");
    manager().logEvent(FlurryEvents::FaceBookLogin, "clicked");
    manager().endSession();

    auto lines = fileLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["kind"], "sessionStart");
    EXPECT_EQ(lines[0]["key"], rt::secretFingerprint(kAppKey));
    EXPECT_EQ(lines[1]["kind"], "event");
    EXPECT_EQ(lines[1]["name"], "onConfigLoadedEvent");
    // An event logged without a parameter has no params field at all, rather than an empty one.
    // The inSession field is likewise absent while a session is open.
    EXPECT_FALSE(lines[1].contains("params"));
    EXPECT_FALSE(lines[1].contains("inSession"));
    EXPECT_EQ(lines[2]["name"], "FBLoginClicked");
    EXPECT_EQ(lines[2]["params"], "clicked");
    EXPECT_EQ(lines[3]["kind"], "sessionEnd");

    EXPECT_TRUE(traces.contains("[FlurryManager] EvenLoged :onConfigLoadedEvent"));
    EXPECT_TRUE(traces.contains("[FlurryManager] EvenLoged :FBLoginClicked"));
}

TEST_F(FlurryManagerTest, NeitherKeyReachesTheFileOrTheTraceInTheClear) {
    loadRemoteConfiguration();
    runOn("AND 1,0,0,0");
    // Drops what was traced while the configuration loaded, so the search below covers only the
    // session calls.
    traces.clear();

    manager().startSession();
    manager().logEvent(FlurryEvents::Login, "LoginSuccess");
    manager().endSession();

    const std::string file = fileText();
    const std::string trace = allTraces();
    ASSERT_FALSE(file.empty());
    // Both keys are in play here: the session starts with the app key, while the AND version makes
    // the Android key the id.
    for (const auto& key : {kAppKey, kAndroidKey}) {
        EXPECT_EQ(file.find(key), std::string::npos) << key;
        EXPECT_EQ(trace.find(key), std::string::npos) << key;
    }
    // Finding the fingerprints shows that the keys were really used, so their absence in the clear
    // is not just the result of nothing being written.
    EXPECT_TRUE(traces.contains("[FlurryManager] flurryId : " + rt::secretFingerprint(kAndroidKey)));
    EXPECT_NE(file.find(rt::secretFingerprint(kAppKey)), std::string::npos);
}

TEST_F(FlurryManagerTest, TheIdIsThePlatformsKeyAndTheSessionAlwaysStartsWithTheAppKey) {
    loadRemoteConfiguration();
    struct Case {
        std::string version;
        std::string id;
    };
    // The start of the version text picks the key. A platform other than IOS or AND, or an empty
    // version, gives an empty id, yet the session still starts with the app key.
    const std::vector<Case> cases = {
        {"IOS 1,0,0,0", kIosKey},
        {"AND 1,0,0,0", kAndroidKey},
        {"WIN 1,0,0,0", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        runOn(c.version);
        EXPECT_EQ(manager().flurryId(), c.id);
        manager().startSession();
        // All cases append to the same file, so the newest line is the one that belongs to this
        // case.
        auto lines = fileLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back()["kind"], "sessionStart");
        EXPECT_EQ(lines.back()["key"], rt::secretFingerprint(kAppKey));
    }
}

// Ending without a session still writes a sessionEnd line, so the file holds four lines: the end,
// an event outside a session, the start and an event inside it.
TEST_F(FlurryManagerTest, EndingASessionThatNeverStartedIsHarmless) {
    EXPECT_NO_THROW(manager().endSession());
    manager().logEvent(FlurryEvents::GAMESELECTED, "3CP_clicked");
    manager().startSession();
    manager().logEvent(FlurryEvents::GuestLogin, "Clicked");

    auto lines = fileLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["kind"], "sessionEnd");
    // Events outside a session still reach the service, marked as such.
    EXPECT_EQ(lines[1]["name"], "GameSelected");
    EXPECT_EQ(lines[1]["inSession"], false);
    EXPECT_EQ(lines[2]["kind"], "sessionStart");
    EXPECT_EQ(lines[3]["name"], "GuestLoginClicked");
    EXPECT_FALSE(lines[3].contains("inSession"));
}

// With the setting cleared, the line carries the text (none) where the fingerprint would stand, so
// a session without a key can be told from one with a key.
TEST_F(FlurryManagerTest, AMissingAppKeySettingIsTracedAndTheSessionStillStarts) {
    ConfigSettings::getInstance().clearValue(FlurryManager::APP_KEY_SETTING);
    manager().startSession();
    EXPECT_TRUE(traces.contains("no analytics application key (analytics_app_key)"));
    auto lines = fileLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["key"], "(none)");
}

// The service is detached while the fixture's own one still exists, so its file can be checked. A
// file that was never made also reads as empty text here.
TEST_F(FlurryManagerTest, WithoutAServiceEveryCallIsDroppedWithATrace) {
    concrete().setAnalytics(nullptr);
    EXPECT_NO_THROW({
        manager().startSession();
        manager().logEvent("Login", "LoginFailure");
        manager().endSession();
    });
    EXPECT_EQ(manager().getFlurryVersion(), "");
    EXPECT_TRUE(traces.contains("no analytics service attached; logEvent dropped"));
    EXPECT_TRUE(fileText().empty());
}

TEST_F(FlurryManagerTest, TheOtherOperationsReachTheService) {
    manager().setUserID("42");
    manager().setUserAge(31);
    manager().setUserGender("female");
    manager().setVersion("Version 2.1.3");
    manager().setUserLocation(51.5, -0.1, 10, 20);
    manager().logError("E1", "boom");
    manager().startTimedEvent("hand", "t");
    manager().endTimedEvent("hand");
    // With logging off the next event must leave no line, so the ten calls so far give the eight
    // kinds listed below, ending with timedEventEnd.
    manager().setloggingEventEnable(false);
    manager().logEvent("dropped");

    std::vector<std::string> kinds;
    for (const auto& line : fileLines()) kinds.push_back(line["kind"]);
    EXPECT_EQ(kinds, (std::vector<std::string>{"userId", "userAge", "userGender", "version", "userLocation",
                                               "error", "timedEventStart", "timedEventEnd"}));
    EXPECT_EQ(manager().getFlurryVersion(), analytics.agentVersion());
    // The manager is shared with the tests that follow, so logging is switched on again before
    // this one ends.
    manager().setloggingEventEnable(true);
}

TEST_F(FlurryManagerTest, TheFactoryHandsOutTheOneManager) {
    FlurryManagerInetrface& first = FlurryManagerFactory::flurryManager();
    FlurryManagerInetrface& second = FlurryManagerFactory::flurryManager();
    EXPECT_EQ(&first, &second);
    // The cast turns the concrete address into the interface's address, so that both sides of the
    // comparison have the same type.
    EXPECT_EQ(&first, static_cast<FlurryManagerInetrface*>(&FlurryManager::getInstance()));
}

TEST_F(FlurryManagerTest, ConstructingItDirectlyFails) {
    try {
        // A null guard must make the constructor throw. If it does not, FAIL reports that and
        // leaves the test; the whole message is compared, so a change of wording shows up here.
        FlurryManager stray(nullptr);
        FAIL() << "constructed without the guard";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "Cannot create instance of singleton class FlurryManager, use getInstance() instead");
    }
}

}  // namespace
