// The factories of the outside services and the ads and push managers behind them, on a simulated
// device attached as the shell attaches it and a fake web.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/CustomAdMobManager.h"
#include "app/AdFactory.h"
#include "app/Capabilities.h"
#include "app/ConfigSettings.h"
#include "app/Constants.h"
#include "app/Global.h"
#include "app/SNManagerFactory.h"
#include "app/TransactionManagerFactory.h"
#include "apppurchase/TransactionManager.h"
#include "core/Clock.h"
#include "core/Loop.h"
#include "data/MemorySecureStore.h"
#include "device/DeviceAccess.h"
#include "device/DeviceServices.h"
#include "models/MainModel.h"
#include "models/localstorage/LocalStorage.h"
#include "net/FakeHttpClient.h"
#include "notifications/PushGCM.h"
#include "signals/ProxySignals.h"
#include "tcp/model/impl/AppInfo.h"
#include "viral/SNManager.h"

namespace {

// A social manager that records what it is asked.
class RecordingManager : public SNManager {
public:
    explicit RecordingManager(std::string kind) : kind(std::move(kind)) {}
    void shareWithFriends(const std::string& ticket, const std::string& subject,
                          const std::string& message) override {
        // The three arguments are joined with bars, so one string comparison covers them all; an
        // empty ticket leaves a leading bar.
        shares.push_back(ticket + "|" + subject + "|" + message);
    }
    void disconnect() override { ++disconnects; }
    std::string kind;
    std::vector<std::string> shares;
    int disconnects = 0;
};

// The loop is declared before the fake web and the device because both are built on it and must be
// destroyed first. Tests that change config call TearDown and SetUp themselves to get a new
// device, while the loop, the fake web and config live on through that.
class OutsideServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        loop.makeCurrent();
        // The settings are singletons, so the values are written before the managers under test
        // are created and look them up.
        auto& settings = ConfigSettings::getInstance();
        settings.setValue(CustomAdMobManager::AD_UNIT_SETTING, "ca-app-pub-0000000000000001/0000000001");
        settings.setValue(PushGCM::SENDER_ID_SETTING, "480800021300");
        settings.setValue("store_link_android", "https://store.test/hc");
        device = std::make_unique<rt::DeviceServices>(loop, config, std::filesystem::path{});
        rt::DeviceAccess::attach(device.get());
        LocalStorage::getInstance().setStore(std::make_shared<rt::MemorySecureStore>());
        // No manager is registered for -1, so a test starts without a login that would select one.
        AppInfo::loginOption = -1;
        AppInfo::loginSource = Constants::ANDROID_LOGIN_SOURCE;
        // Any manager held since an earlier test is dropped first, because registering a new maker
        // does not by itself replace it.
        SNManagerFactory::resetSNManager();
        SNManagerFactory::registerManager(Constants::FB_LOGIN_OPTION,
                                          [] { return std::make_shared<RecordingManager>("social"); });
        SNManagerFactory::registerManager(Constants::GUEST_LOGIN_OPTION,
                                          [] { return std::make_shared<RecordingManager>("guest"); });
        MainModel::getInstance().userInfo.reset();
    }
    void TearDown() override {
        // Requests left unanswered keep themselves alive until their outcome: each gets one.
        for (size_t index : http.pendingIndices()) http.failIO(index);
        // Two frames of zero milliseconds let the loop deliver the failures without letting
        // simulated time pass.
        frames(2, 0);
        SNManagerFactory::resetSNManager();
        SNManagerFactory::registerManager(Constants::FB_LOGIN_OPTION, nullptr);
        SNManagerFactory::registerManager(Constants::GUEST_LOGIN_OPTION, nullptr);
        SNManagerFactory::setFacebookInviter(nullptr);
        // The attached pointer is a plain one and the fixture owns the device, so it is detached
        // before the device is destroyed.
        rt::DeviceAccess::detach();
        device.reset();
    }
    // Gives "none" both for a null manager and for one of another type, since the cast yields null
    // in either case.
    static std::string kindOf(const std::shared_ptr<SNInterface>& manager) {
        auto* recording = dynamic_cast<RecordingManager*>(manager.get());
        return recording ? recording->kind : "none";
    }
    // The defaults run five frames of 100 ms, half a second of simulated time.
    void frames(int n = 5, double ms = 100) {
        for (int i = 0; i < n; ++i) loop.advance(ms);
    }
    // The remote configuration, with the service's base address.
    void configure() {
        // The service address has to be set between the reset and the start, because starting
        // sends the request that is answered here. The two frames then deliver the answer, after
        // which the base address is known.
        Global::reset();
        ConfigSettings::getInstance().setValue(ConfigSettings::CONFIG_SERVICE_URL, "config.test");
        Global::initilize();
        http.respond(*http.findLast("config.test"),
                     R"({"status":"ok","AppConfigInfo":[{"APP_BASE_URL":"http://svc.test"}]})");
        frames(2, 0);
    }

    rt::Loop loop{std::make_shared<rt::ManualClock>()};
    rt::FakeHttpClient http{loop};
    rt::DeviceConfig config;
    std::unique_ptr<rt::DeviceServices> device;
};

TEST_F(OutsideServicesTest, TheSocialManagerFollowsTheLoginOptionUntilItIsReset) {
    struct Case {
        double option;
        double source;
        const char* kind;
    };
    // The guest option gives a manager only with the Android source, while the social option gives
    // one with the iOS source too.
    for (const Case& c : {Case{-1, Constants::ANDROID_LOGIN_SOURCE, "none"},
                          Case{Constants::GUEST_LOGIN_OPTION, Constants::IOS_LOGIN_SOURCE, "none"},
                          Case{Constants::GUEST_LOGIN_OPTION, Constants::ANDROID_LOGIN_SOURCE, "guest"},
                          Case{Constants::FB_LOGIN_OPTION, Constants::IOS_LOGIN_SOURCE, "social"}}) {
        // Without this reset each pass would get the manager made by the one before.
        SNManagerFactory::resetSNManager();
        AppInfo::loginOption = c.option;
        AppInfo::loginSource = c.source;
        EXPECT_EQ(kindOf(SNManagerFactory::getSNManager()), c.kind) << c.option << " " << c.source;
    }
    // A held manager stays whatever the option says, until the factory drops it.
    AppInfo::loginOption = Constants::GUEST_LOGIN_OPTION;
    AppInfo::loginSource = Constants::ANDROID_LOGIN_SOURCE;
    // The last pass of the loop left the social manager in the factory, so it is returned although
    // the option now says guest.
    auto social = SNManagerFactory::getSNManager();
    EXPECT_EQ(kindOf(social), "social");
    SNManagerFactory::resetSNManager();
    // Dropped while still held here: it has let go of the device all the same.
    EXPECT_EQ(dynamic_cast<RecordingManager&>(*social).disconnects, 1);
    EXPECT_EQ(kindOf(SNManagerFactory::getSNManager()), "guest");
}

TEST_F(OutsideServicesTest, AnInvitationSharesTheStoreLinkOrOpensTheRequestDialogForASocialLogin) {
    AppInfo::loginOption = Constants::GUEST_LOGIN_OPTION;
    std::vector<std::string> dialogs;
    // The callback writes to a local list, so it must not outlive the test; TearDown replaces it
    // with null.
    SNManagerFactory::setFacebookInviter(
        [&](const std::string& friendId) { dialogs.push_back("to:" + friendId); });
    SNManagerFactory::inviteFriends("anything");
    SNManagerFactory::inviteFriends("");
    // The plain pointer stays valid because the factory keeps its own reference and is not reset
    // until TearDown.
    auto* guest = dynamic_cast<RecordingManager*>(SNManagerFactory::getSNManager().get());
    ASSERT_TRUE(guest);
    // The text begins with a bar because the ticket is empty. Both calls share the same text, so
    // the argument of inviteFriends does not reach the message.
    const std::string expected = "|Lets play 3-card Poker in Harrow Club|" +
                                 SNManagerFactory::INVITE_MESSAGE +
                                 ConfigSettings::getInstance().getValue("store_link_android");
    EXPECT_EQ(guest->shares, (std::vector<std::string>{expected, expected}));
    EXPECT_TRUE(dialogs.empty());

    // The switch to the dialog follows the login kept in the stored profile; AppInfo::loginOption
    // still says guest here.
    auto profile = LocalStorage::getInstance().localuserprofile();
    profile.loggedInAs = Constants::FB_LOGIN_OPTION;
    LocalStorage::getInstance().setLocaluserprofile(profile);
    SNManagerFactory::inviteFriends("x");
    SNManagerFactory::inviteFBFriend("1234");
    // inviteFriends opens the dialog with no friend chosen, even when given "x", while
    // inviteFBFriend passes the id on.
    EXPECT_EQ(dialogs, (std::vector<std::string>{"to:", "to:1234"}));
    EXPECT_EQ(guest->shares.size(), 2u);
}

TEST_F(OutsideServicesTest, VibrationNeedsTheDeviceAndThePlayersSwitch) {
    SNManagerFactory::vibrate(300);
    auto settings = LocalStorage::getInstance().usersettings();
    settings.isVibrationOn = false;
    LocalStorage::getInstance().setUsersettings(settings);
    SNManagerFactory::vibrate(500);
    // Only the first call reached the device: the 500 ms one came while the player's switch was
    // off.
    EXPECT_EQ(device->vibration().vibrations(), std::vector<double>{300});
    rt::DeviceAccess::detach();
    // The switch goes back on so that the missing device is the only thing left to stop the last
    // call.
    settings.isVibrationOn = true;
    LocalStorage::getInstance().setUsersettings(settings);
    SNManagerFactory::vibrate(650);  // no device attached: nothing, and no crash
    EXPECT_EQ(device->vibration().vibrations().size(), 1u);
}

TEST_F(OutsideServicesTest, OnlyTheAdmobKindMakesAnAdManagerAndTheRatingBridgeFailsWithoutItsExtension) {
    // The ad manager is not dropped by TearDown, so an earlier test in the same process may have
    // made it. The refusal of another kind can only be observed while there is none.
    if (!AdFactory::hasAdManager()) {
        AdFactory::createAdManager("inmobi");
        EXPECT_FALSE(AdFactory::hasAdManager());
    }
    AdFactory::getAdManager();
    EXPECT_TRUE(AdFactory::hasAdManager());
    EXPECT_NO_THROW(SNManagerFactory::initAppRating());
}

TEST_F(OutsideServicesTest, TheStoreIsAndroidsOnly) {
    int made = 0;
    // The counter shows how often the store is really built, which the returned pointers alone
    // would not tell.
    TransactionManagerFactory::registerAndroidStore([&] {
        ++made;
        return std::make_shared<TransactionManager>();
    });
    auto caps = rt::Capabilities::current();
    auto ios = caps;
    ios.version = "IOS 1,0,0,0";
    rt::Capabilities::setCurrent(ios);
    TransactionManagerFactory::resetTransactionManager();
    EXPECT_FALSE(TransactionManagerFactory::getTransactionManager());
    EXPECT_FALSE(TransactionManagerFactory::getTransactionManager());
    // No reset is needed between the two platforms: an empty result is not kept, so the factory
    // looks at the capabilities again on the next call.
    auto android = caps;
    android.version = "AND 1,0,0,0";
    rt::Capabilities::setCurrent(android);
    auto store = TransactionManagerFactory::getTransactionManager();
    EXPECT_TRUE(store);
    EXPECT_EQ(TransactionManagerFactory::getTransactionManager(), store);
    // One build in all: the two iOS requests never called the maker, and the second Android
    // request got the held store.
    EXPECT_EQ(made, 1);
    // Capabilities and the registered maker are global. The maker refers to a local counter, so it
    // is removed before the test ends.
    rt::Capabilities::setCurrent(caps);
    TransactionManagerFactory::resetTransactionManager();
    TransactionManagerFactory::registerAndroidStore(nullptr);
}

// --- ads ---

TEST_F(OutsideServicesTest, AShowAskedBeforeTheInterstitialLoadsIsServedOnceItLoads) {
    int overlays = 0;
    // Adding the flag counts only the times the overlay appears; hiding it adds zero.
    device->ads().setOverlayHook([&](bool visible) { overlays += visible; });
    CustomAdMobManager ads;
    EXPECT_EQ(device->ads().adUnitId(), "ca-app-pub-0000000000000001/0000000001");
    ads.showAd();  // nothing loaded yet: the show waits
    EXPECT_EQ(overlays, 0);
    frames(15);  // loads, shows, closes by itself and loads the next one
    EXPECT_EQ(overlays, 1);
    frames(60);  // the next one loads with no show asked for: it stays off the screen
    EXPECT_EQ(overlays, 1);
    // By now an interstitial is loaded, so the show takes effect within the call and no frames are
    // run before the check.
    ads.showAd();
    EXPECT_EQ(overlays, 2);
}

TEST_F(OutsideServicesTest, OnADeviceWithoutAdsNothingIsPreparedAndTheShowIsStillAsked) {
    config.ads.supported = false;
    // SetUp has already built a device with ads, so it is taken down and built again from the
    // changed config.
    TearDown();
    SetUp();
    CustomAdMobManager ads;
    EXPECT_TRUE(device->ads().adUnitId().empty());
    EXPECT_FALSE(device->ads().hasEventListener(rt::InterstitialAds::INTERSTITIAL_CLOSED));
    ads.showAd();
    EXPECT_EQ(device->ads().shownCount(), 0);
}

// --- push ---

class PushTest : public OutsideServicesTest {
protected:
    // Replaces the current player. The device id is the one already on record for that player, and
    // empty means none is known.
    void signIn(int32_t userId, std::string deviceId = {}) {
        auto user = std::make_shared<UserInfo>("ext", userId, "Brambo", 5000);
        user->deviceId = std::move(deviceId);
        MainModel::getInstance().userInfo = user;
    }
    // Counts by address over the requests the fake web lists, so the configuration request made by
    // configure is left out. The fake web outlives a rebuilt device, so counts carry over within
    // one test.
    size_t uploads() const {
        size_t n = 0;
        for (const auto& sent : http.requests())
            n += sent.url().find("/pushnotify/regdeviceid") != std::string::npos;
        return n;
    }
};

TEST_F(PushTest, ARegistrationKnownBeforeIsEverythingAfterTheFirstColonAndIsUploadedForThePlayer) {
    configure();
    config.push.registeredBefore = true;
    config.push.registrationId = "abc:def-0123456789-xyz";
    TearDown();
    SetUp();
    // The player is signed in after SetUp, which clears the current user.
    signIn(57);
    PushGCM push;
    push.initialize();
    ASSERT_TRUE(push.getDeviceRegistrationId());
    // The id contains a colon of its own and must arrive whole, with "abc:" still in front. No
    // frames have run since initialize, so a registration known from before is available at once.
    EXPECT_EQ(*push.getDeviceRegistrationId(), "abc:def-0123456789-xyz");
    ASSERT_EQ(uploads(), 1u);
    EXPECT_EQ(http.last().variable("deviceid"), "abc:def-0123456789-xyz");
    EXPECT_EQ(http.last().variable("uid"), "57");
    EXPECT_EQ(http.last().variable("fromdevice"), "1001");
}

TEST_F(PushTest, AnIdTooShortOrAlreadyKnownIsNeverUploaded) {
    configure();
    struct Case {
        std::string id;
        std::string known;
    };
    // The first id has 16 characters and is too short to upload. The second is long enough at 19
    // but equals the one on record for the player.
    for (const Case& c : {Case{"0123456789abcdef", ""}, Case{"0123456789abcdefXYZ", "0123456789abcdefXYZ"}}) {
        SCOPED_TRACE(c.id);
        config.push.registrationId = c.id;
        TearDown();
        SetUp();
        signIn(57, c.known);
        PushGCM push;
        push.initialize();
        frames();
        // The id did arrive, so the missing upload comes from the rule and not from a registration
        // still under way.
        ASSERT_TRUE(push.getDeviceRegistrationId());
        EXPECT_EQ(uploads(), 0u);
    }
}

TEST_F(PushTest, AnIdThatCameBeforeAnyLoginIsUploadedAtTheNextLoginSuccess) {
    configure();
    config.push.registrationId = "late-login-registration-id";
    TearDown();
    SetUp();
    PushGCM push;
    push.initialize();
    frames();
    ASSERT_TRUE(push.getDeviceRegistrationId());
    EXPECT_EQ(uploads(), 0u);
    // The player has to be in place before the signal, since the upload carries the player's id.
    signIn(91);
    ProxySignals::getInstance().onWebServiceLoginSuccess();
    EXPECT_EQ(uploads(), 1u);
    EXPECT_EQ(http.last().variable("uid"), "91");
}

TEST_F(PushTest, ANotifierOutlivingItsDeviceTouchesItNoMore) {
    auto push = std::make_unique<PushGCM>();
    push->initialize();
    TearDown();  // the device goes first, as at shutdown
    EXPECT_NO_THROW(push.reset());
    // TearDown runs once more after the body, so the fixture is built up again for it.
    SetUp();
}

}  // namespace
