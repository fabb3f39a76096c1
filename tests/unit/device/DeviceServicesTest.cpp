/*
 * Builds rt::DeviceServices from JSON text or a file and checks that the settings reach the
 * individual services. Bad input is not fatal: an unreadable file gives the built-in device, while
 * a single wrong field keeps its default and leaves the others in force, both with a trace. The
 * later tests use the built device, through extension contexts and through the vibration and
 * browser requests it records, and destroy it while work is still pending on the loop.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DeviceTestSupport.h"
#include "device/BillingEvent.h"
#include "device/DeviceConfig.h"
#include "device/DeviceServices.h"
#include "device/ExtensionContext.h"
#include "device/SocialEvent.h"

namespace {

struct Services : devicetest::ManualLoop {
    devicetest::TempDir dir;

    // The temporary directory is passed as the data directory, the base against which the
    // analytics file name is resolved. The device works on the fixture's loop and, as a local of
    // the test body, is gone before the loop is.
    std::unique_ptr<rt::DeviceServices> make(const std::string& json) {
        return rt::DeviceServices::fromJsonText(loop, json, dir.path());
    }
};

TEST_F(Services, DeviceFileConfiguresEveryService) {
    auto device = make(R"({
        "social": {"login": "cancel", "profile": {"id": "42", "first_name": "Zoe", "gender": "female"},
                   "friends": [{"id": "7", "first_name": "Ann", "installed": true}],
                   "share": {"available": false}},
        "store": {"outcome": "fail", "outcomes": {"pack1": "success"}},
        "analytics": {"file": "events.jsonl"},
        "ads": {"loadMs": 10, "load": "fail"},
        "push": {"registeredBefore": true, "registrationId": "sim-0123456789abcdef0"},
        "vibration": {"supported": false},
        "mail": {"address": "player@example.org"}
    })");
    const auto& social = device->social().config();
    EXPECT_EQ(social.login, "cancel");
    EXPECT_EQ(social.profile.firstName, "Zoe");
    // The given profile replaces the built-in one as a whole, so a field left out stays empty
    // instead of keeping the built-in value.
    EXPECT_TRUE(social.profile.email.empty());
    ASSERT_EQ(social.friends.size(), 1u);
    EXPECT_TRUE(social.friends[0].installed);
    EXPECT_FALSE(device->social().isShareAvailable());
    // Only the share sheet was switched off; mail keeps its default.
    EXPECT_TRUE(device->social().isMailAvailable());
    EXPECT_EQ(device->store().config().outcome, "fail");
    EXPECT_EQ(device->store().config().outcomes.at("pack1"), "success");
    EXPECT_EQ(device->analytics().filePath(), dir.path() / "events.jsonl");
    EXPECT_FALSE(device->ads().config().loads);
    EXPECT_EQ(device->ads().config().loadMs, 10);
    // A device registered before answers from the call itself, with no turn of the loop.
    EXPECT_EQ(device->push().registerDevice("1"), "registrationID:sim-0123456789abcdef0");
    EXPECT_FALSE(device->vibration().isSupported());
    EXPECT_EQ(device->mail().config().address, "player@example.org");
    // A well-formed file must raise no complaint; the captured traces are printed if it does.
    EXPECT_FALSE(traces.contains("Device file")) << allTraces();
}

// A device file nested deeper than any real one (a damaged or hostile file) is no device file: the
// built-in device, not a crash while its sections are copied.
TEST(DeviceFile, NestedTooDeepGivesTheBuiltInDevice) {
    std::string deep;
    for (int i = 0; i < 300000; ++i) deep += "[";
    for (int i = 0; i < 300000; ++i) deep += "]";
    auto config =
        rt::DeviceConfig::fromText(R"({"store": {"outcome": "fail"}, "social": {"profile": )" + deep + "}}");
    // The store section is valid and comes before the deep one, yet its "fail" is dropped too: the
    // text is refused as a whole, not section by section.
    EXPECT_EQ(config.store.outcome, "success");
}
TEST_F(Services, UnreadableDeviceFilesGiveTheBuiltInDevice) {
    // The last two are valid JSON but not objects, and count as unreadable just like broken text.
    for (const char* text : {"", "not json", "{\"social\": ", "[1, 2]", "42"}) {
        // Clearing first makes sure the trace found below belongs to this text.
        traces.clear();
        auto device = make(text);
        EXPECT_TRUE(traced("using the built-in device")) << text;
        EXPECT_EQ(device->social().config().login, "success");
        EXPECT_EQ(device->social().config().friends.size(), 4u);
        EXPECT_TRUE(device->vibration().isSupported());
        // No address at all, which differs from an empty one.
        EXPECT_FALSE(device->mail().config().address);
    }
    traces.clear();
    // A file that is absent takes the same way out as one that cannot be parsed, with its own
    // trace.
    auto missing = rt::DeviceServices::fromFile(loop, dir.path() / "absent.json", dir.path());
    EXPECT_TRUE(traced("cannot read"));
    EXPECT_EQ(missing->store().config().outcome, "success");
}

TEST_F(Services, WrongKindsKeepTheirDefaultsAndAreTraced) {
    // Several kinds of wrong value: a wrong JSON type, a whole section that is a number, a string
    // that is not a known outcome, and a file name that would climb out of the data directory.
    auto device = make(R"({
        "social": {"login": 5, "supported": "yes", "sessionOpen": true},
        "ads": 3,
        "store": {"outcome": "maybe", "delayMs": "soon"},
        "analytics": {"file": "../../outside.jsonl"}
    })");
    EXPECT_EQ(device->social().config().login, "success");
    EXPECT_TRUE(device->social().isSupported());
    EXPECT_TRUE(device->social().isSessionOpen());  // the good field still counts
    // Compared with a default Config instead of a literal, so the check holds if the default
    // changes.
    EXPECT_EQ(device->ads().config().loadMs, rt::InterstitialAds::Config().loadMs);
    EXPECT_EQ(device->store().config().outcome, "success");
    EXPECT_EQ(device->analytics().filePath(), dir.path() / "analytics.jsonl");
    // A trace names the field by section and key; a section that is wrong itself is named under
    // "device".
    for (const char* field : {"social.login", "social.supported", "device.ads", "store.outcome",
                              "store.delayMs", "analytics.file"}) {
        EXPECT_TRUE(traced(field)) << field << "\n" << allTraces();
    }
}

TEST_F(Services, DeviceFileIsReadFromDisk) {
    auto path = dir.path() / "device.json";
    std::ofstream(path) << R"({"store": {"outcome": "userCancel"}})";
    auto device = rt::DeviceServices::fromFile(loop, path, dir.path());
    EXPECT_EQ(device->store().config().outcome, "userCancel");
}

TEST_F(Services, MailAddressThroughTheExtensionContext) {
    auto device = make(R"({"mail": {"address": "guest@example.org"}})");
    auto context = device->createExtensionContext(rt::DeviceMail::EXTENSION_ID, "");
    ASSERT_TRUE(context);
    EXPECT_EQ(context->call("getMailId"), "guest@example.org");
    EXPECT_EQ(context->call("init"), true);
    // An unknown function gives null and a trace instead of throwing.
    EXPECT_TRUE(context->call("noSuchFunction").is_null());
    EXPECT_TRUE(traced("has no function noSuchFunction"));

    // The context was created before this change and still gives the new value, so it looks the
    // address up at call time. An empty address comes back as an empty string, a missing one as
    // null.
    device->mail().config().address = "";
    EXPECT_EQ(context->call("getMailId"), "");
    device->mail().config().address.reset();
    EXPECT_TRUE(context->call("getMailId").is_null());

    device.reset();  // a context may outlive the services
    EXPECT_TRUE(context->call("getMailId").is_null());
}

// Two separate reasons for a null context: the mail extension is switched off, and the other id is
// not one the device offers.
TEST_F(Services, MissingExtensionsGiveNoContext) {
    auto device = make(R"({"mail": {"available": false}})");
    EXPECT_FALSE(device->createExtensionContext(rt::DeviceMail::EXTENSION_ID));
    EXPECT_FALSE(device->createExtensionContext("zuv.ezirivavav.apprating"));
}

TEST_F(Services, VibrationAndBrowserRequestsAreRecordedAndTraced) {
    auto device = make("{}");
    device->vibration().vibrate(300);
    // A zero duration is not recorded, so the list holds just the 300.
    device->vibration().vibrate(0);
    EXPECT_EQ(device->vibration().vibrations(), (std::vector<double>{300}));
    EXPECT_TRUE(traced("vibrate 300 ms"));
    device->vibration().config().supported = false;
    // The config is read at call time: once support is off, this request adds nothing and the
    // count stays at 1.
    device->vibration().vibrate(650);
    EXPECT_EQ(device->vibration().vibrations().size(), 1u);

    std::vector<std::string> opened;
    // With no opener set the request is still recorded. Setting one later does not replay it, so
    // opened gets only the second address.
    device->browser().openUrl("https://example.org/page");
    device->browser().setOpener([&](const std::string& url) { opened.push_back(url); });
    device->browser().openUrl("https://example.org/video2");
    EXPECT_EQ(device->browser().requests(),
              (std::vector<std::string>{"https://example.org/page", "https://example.org/video2"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/video2"}));
    EXPECT_TRUE(traced("open https://example.org/video2"));
}

// Leaves a login, a purchase, an ad load and a push registration pending, then destroys the
// services and runs the loop well past the 100 ms delays. The counter proves it for the login; for
// the rest the test relies on the loop running without touching destroyed objects.
TEST_F(Services, NothingScheduledRunsAfterTheServicesAreGone) {
    auto device = make(R"({"ads": {"loadMs": 100}, "push": {"registerMs": 100}})");
    int calls = 0;
    device->social().addEventListener(rt::SocialEvent::LOGGED_IN, [&](rt::Event&) { ++calls; });
    device->social().init("1");
    device->social().openSessionWithReadPermissions("user_photos");
    device->store().purchase("pack1");
    device->ads().setAdUnitId("unit");
    device->ads().createInterstitial();
    device->push().registerDevice("1");
    device.reset();
    loop.advance(1000);
    EXPECT_EQ(calls, 0);
}

}  // namespace
