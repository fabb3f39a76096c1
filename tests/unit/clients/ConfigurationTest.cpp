// The remote configuration: its request, the outcome events and the values Global reads.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ClientFixture.h"
#include "app/Global.h"
#include "events/GlobalEvent.h"
#include "externals/Configuration.h"

namespace clienttest {
namespace {

// The secret key is present but empty, which must read differently from a key that is absent. The
// mandatoryUpdate value is text here, though it is read as a number at the end.
const std::string kFullAnswer = R"({"status":"ok","AppConfigInfo":[{
    "APP_BASE_URL":"http://svc.test","APP_ID":"104729","APP_SECRET_KEY":"","APP_NAME":"Harrow Club",
    "ANALYTICS_KEY":"AK","GUEST_LOGIN_URL":"http://svc.test/auth/guest","FB_LOGIN_URL":"http://svc.test/auth/login",
    "AD_PROVIDER_URL":"http://svc.test/ads","SFS_CONFIG_URL":"http://svc.test/sfs",
    "FLURRY_ANDROID_APPKEY":"FA","FLURRY_IOS_APPKEY":"FI","roomlisturl":"http://svc.test/rooms",
    "newguestuser":"http://svc.test/auth/newguest","inventoryUrl":"http://svc.test/inventory",
    "pokerStoreUrl":"http://svc.test/store","passportUrl":"http://svc.test/passport","mandatoryUpdate":"1"}]})";

class ConfigurationFixture : public ClientFixture {
protected:
    // The base class comes first here and last in TearDown. The host must be set before a
    // Configuration is built, because its constructor already sends the request.
    void SetUp() override {
        ClientFixture::SetUp();
        ConfigSettings::getInstance().setValue(ConfigSettings::CONFIG_SERVICE_URL, "config.test");
    }
    void TearDown() override {
        ConfigSettings::getInstance().clearValue(ConfigSettings::CONFIG_SERVICE_URL);
        ClientFixture::TearDown();
    }

    // Attached after construction, when the request has already left. That is early enough, since
    // the answer is delivered when the loop next runs. The listeners write into the fixture, which
    // outlives the configurations made in a test.
    void listen(Configuration& configuration) {
        for (const auto& type : {GlobalEvent::CONFIG_LOADED, GlobalEvent::CONFIG_FAILED}) {
            configuration.addEventListener(type, [this](rt::Event& e) {
                events.push_back(e.type());
                EXPECT_NE(dynamic_cast<GlobalEvent*>(&e), nullptr);
                EXPECT_TRUE(e.bubbles());
            });
        }
    }

    std::vector<std::string> events;
};

TEST_F(ConfigurationFixture, TheRequestLeavesAtConstructionWithVersionAndApplicationId) {
    auto configuration = std::make_shared<Configuration>();
    ASSERT_EQ(http.size(), 1u);
    // The host is the override from SetUp with https put in front, and the space in the version
    // text is sent as %20.
    EXPECT_EQ(
        http.last().url(),
        "https://config.test/config/VadedArurOdidu?version=Version%202.1.3&appid=casino.vadedarurodidu");
}

// One answer and what must follow from it. An empty trace means that no trace is checked.
struct OutcomeCase {
    std::string name;
    std::function<void(rt::FakeHttpClient&)> answer;
    std::string event;
    std::string trace;
};

TEST_F(ConfigurationFixture, EveryOutcomeEndsInExactlyOneEvent) {
    // Only a status containing "error" counts as a failure: "maintenance" and a missing status
    // still load, while "server_error" fails. That last answer also lacks AppConfigInfo, yet the
    // load error is the trace expected. Apart from the status, the answer must be a JSON object
    // whose AppConfigInfo array begins with an object, even an empty one.
    const std::vector<OutcomeCase> cases = {
        {"ok", [](auto& h) { h.respond(0, kFullAnswer); }, "configLoaded", ""},
        {"other status", [](auto& h) { h.respond(0, R"({"status":"maintenance","AppConfigInfo":[{}]})"); },
         "configLoaded", ""},
        {"no status", [](auto& h) { h.respond(0, R"({"AppConfigInfo":[{"APP_ID":"1"}]})"); }, "configLoaded",
         ""},
        {"error status", [](auto& h) { h.respond(0, R"({"status":"error","AppConfigInfo":[{}]})"); },
         "configFailed", "Configuration load error"},
        {"status containing error", [](auto& h) { h.respond(0, R"({"status":"server_error"})"); },
         "configFailed", "Configuration load error"},
        {"not JSON", [](auto& h) { h.respond(0, "<html>502</html>"); }, "configFailed", "not JSON"},
        {"no AppConfigInfo", [](auto& h) { h.respond(0, R"({"status":"ok"})"); }, "configFailed",
         "AppConfigInfo"},
        {"empty AppConfigInfo", [](auto& h) { h.respond(0, R"({"status":"ok","AppConfigInfo":[]})"); },
         "configFailed", "AppConfigInfo"},
        {"AppConfigInfo[0] not an object",
         [](auto& h) { h.respond(0, R"({"status":"ok","AppConfigInfo":["x"]})"); }, "configFailed",
         "AppConfigInfo"},
        {"answer not an object", [](auto& h) { h.respond(0, "[1,2]"); }, "configFailed", "AppConfigInfo"},
        {"empty answer", [](auto& h) { h.respond(0, ""); }, "configFailed", "empty answer"},
        {"ioError", [](auto& h) { h.failIO(0, 7, "Connection refused"); }, "configFailed",
         "IOError7Error = Connection refused"},
        {"HTTP 500", [](auto& h) { h.respond(0, "oops", 500); }, "configFailed", "IOError500"},
        {"securityError", [](auto& h) { h.failSecurity(0, 60, "bad certificate"); }, "configFailed",
         "SecurityError60"},
    };
    for (const auto& c : cases) {
        // A new client takes over as transport in each round, so index 0 is always the request of
        // this round's configuration.
        rt::FakeHttpClient fresh(loop);
        events.clear();
        traces.clear();
        auto configuration = std::make_shared<Configuration>();
        listen(*configuration);
        c.answer(fresh);
        deliver();
        // Comparing the whole list also catches a second event, such as a failure sent after a
        // success.
        EXPECT_EQ(events, std::vector<std::string>{c.event}) << c.name;
        if (!c.trace.empty()) {
            EXPECT_TRUE(traces.contains(c.trace)) << c.name;
        }
        if (c.event == "configFailed") {
            // A failed load stores nothing, even when the answer itself was readable.
            EXPECT_EQ(configuration->value("app_id"), nullptr) << c.name;
        }
    }
}

TEST_F(ConfigurationFixture, AKeyTheAnswerLacksStaysNoneAndTheOthersAreStored) {
    auto configuration = std::make_shared<Configuration>();
    listen(*configuration);
    http.respond(0,
                 R"({"status":"ok","AppConfigInfo":[{"APP_ID":"104729","mandatoryUpdate":3,"extra":"x"}]})");
    deliver();
    ASSERT_EQ(events, std::vector<std::string>{"configLoaded"});
    // Values are stored under their own names, not those of the answer: APP_ID is found as app_id.
    ASSERT_NE(configuration->value("app_id"), nullptr);
    EXPECT_EQ(*configuration->value("app_id"), "104729");
    // The number in the answer is kept as a number and not turned into text.
    EXPECT_EQ(*configuration->value("mandatoryUpdate"), 3);
    EXPECT_EQ(configuration->value("baseUrl"), nullptr);
    // A key the configuration does not know is dropped, so it cannot be looked up under its own
    // name.
    EXPECT_EQ(configuration->value("extra"), nullptr);
}

TEST_F(ConfigurationFixture, AnAnswerAfterTheConfigurationIsGoneIsDropped) {
    auto configuration = std::make_shared<Configuration>();
    // The request is still open at this point, so the answer arrives for an object that no longer
    // exists.
    configuration.reset();
    http.respond(0, kFullAnswer);
    deliver();  // nothing to crash into
    // The answer was still used up, so no request is left waiting.
    EXPECT_EQ(http.pendingCount(), 0u);
}

// Global holds one configuration for the process: this is the one test that creates it.
TEST_F(ConfigurationFixture, GlobalAnswersEveryValueOfTheConfiguration) {
    // These checks hold only before the first initilize call in the process. Text values then
    // answer nullopt, while MandatoryUpdate falls back to 0.
    EXPECT_EQ(Global::config(), nullptr);
    EXPECT_EQ(Global::baseUrl(), std::nullopt);
    EXPECT_EQ(Global::MandatoryUpdate(), 0);

    Global::initilize();
    auto configuration = Global::config();
    ASSERT_NE(configuration, nullptr);
    // A second call keeps the existing object and sends no further request, so listeners already
    // attached stay valid.
    Global::initilize();
    EXPECT_EQ(Global::config(), configuration);
    EXPECT_EQ(http.size(), 1u);
    listen(*configuration);

    // The configuration exists but has no values yet, and a caller sees the same nullopt as before
    // it was created.
    EXPECT_EQ(Global::fbLoginUrl(), std::nullopt);  // before the answer
    http.respond(0, kFullAnswer);
    deliver();
    ASSERT_EQ(events, std::vector<std::string>{"configLoaded"});

    struct Accessor {
        const char* name;
        // A plain function pointer is enough, as the accessors are static and need no object.
        std::optional<std::string> (*get)();
        const char* expected;
    };
    const std::vector<Accessor> accessors = {
        {"baseUrl", &Global::baseUrl, "http://svc.test"},
        {"appId", &Global::appId, "104729"},
        {"appSecretKey", &Global::appSecretKey, ""},
        {"appName", &Global::appName, "Harrow Club"},
        {"analyticsKey", &Global::analyticsKey, "AK"},
        {"guestLoginUrl", &Global::guestLoginUrl, "http://svc.test/auth/guest"},
        {"fbLoginUrl", &Global::fbLoginUrl, "http://svc.test/auth/login"},
        {"adProviderUrl", &Global::adProviderUrl, "http://svc.test/ads"},
        {"sfsConfigUrl", &Global::sfsConfigUrl, "http://svc.test/sfs"},
        {"flurryAndroidAppKey", &Global::flurryAndroidAppKey, "FA"},
        {"flurryIOSAppKey", &Global::flurryIOSAppKey, "FI"},
        {"RoomListUrl", &Global::RoomListUrl, "http://svc.test/rooms"},
        {"NewGuestUserUrl", &Global::NewGuestUserUrl, "http://svc.test/auth/newguest"},
        {"InventoryListUrl", &Global::InventoryListUrl, "http://svc.test/inventory"},
        {"PokerStoreUrl", &Global::PokerStoreUrl, "http://svc.test/store"},
        {"PassportUrl", &Global::PassportUrl, "http://svc.test/passport"},
    };
    // Comparing optionals keeps empty and absent apart: appSecretKey must hold an empty text, and
    // nullopt would fail.
    for (const auto& a : accessors) EXPECT_EQ(a.get(), std::optional<std::string>(a.expected)) << a.name;
    // The text "1" in the answer is converted to the number 1.
    EXPECT_EQ(Global::MandatoryUpdate(), 1);
    // The answer has no entry for this list, so it stays without a value even after a successful
    // load.
    EXPECT_EQ(Global::PreDefineChatListUrl(), std::nullopt);
}

}  // namespace
}  // namespace clienttest
