/*
 * Takes rt::InterstitialAds through loading, showing and closing on a manual clock, with a load
 * time of 1000 ms and a show time of 3000 ms. Results arrive by two routes: events go to the
 * recorder, and requests to show or hide the overlay go to a hook that appends to a list. A show
 * needs a finished load before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeviceTestSupport.h"
#include "device/InterstitialAds.h"

namespace {

using Ads = rt::InterstitialAds;
using Types = std::vector<std::string>;

struct Interstitials : devicetest::ManualLoop {
    rt::InterstitialAds ads{loop};
    std::vector<bool> overlay;

    void SetUp() override {
        ManualLoop::SetUp();
        events.listen(ads, {Ads::INTERSTITIAL_LOADED, Ads::INTERSTITIAL_FAILED_TO_LOAD,
                            Ads::INTERSTITIAL_CLOSED, Ads::INTERSTITIAL_LEFT_APPLICATION});
        ads.setOverlayHook([this](bool visible) { overlay.push_back(visible); });
        ads.config().loadMs = 1000;
        ads.config().showMs = 3000;
        ads.setAdUnitId("test-unit/0000000000");
    }

    // Brings the fixture to a loaded ad and drops the load event, so a test sees only what
    // follows. A failed ASSERT here leaves this helper, not the calling test.
    void loadOne() {
        ads.createInterstitial();
        loop.advance(1000);
        ASSERT_TRUE(ads.isInterstitialLoaded());
        events.clear();
    }
};

TEST_F(Interstitials, LoadsAfterTheLoadTime) {
    ads.createInterstitial();
    ads.createInterstitial();  // one load at a time
    // 999 ms is one short of the load time; the next millisecond completes it.
    loop.advance(999);
    EXPECT_TRUE(events.types().empty());
    loop.advance(1);
    EXPECT_EQ(events.types(), (Types{Ads::INTERSTITIAL_LOADED}));
    EXPECT_TRUE(ads.isInterstitialLoaded());
}

TEST_F(Interstitials, ShowAsksForTheOverlayThenClosesAndLoadsTheNext) {
    loadOne();
    ads.showInterstitial();
    EXPECT_EQ(overlay, (std::vector<bool>{true}));
    EXPECT_TRUE(ads.isShowing());
    // Showing uses up the loaded ad, so another show needs another load.
    EXPECT_FALSE(ads.isInterstitialLoaded());
    loop.advance(2999);
    EXPECT_TRUE(events.types().empty());
    loop.advance(1);
    // A zero-length turn lets work queued at the 3000 ms mark run before the events are checked.
    loop.advance(0);
    EXPECT_EQ(events.types(), (Types{Ads::INTERSTITIAL_CLOSED}));
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
    // The next load starts by itself after the close and takes the full load time again.
    loop.advance(1000);
    EXPECT_EQ(events.types(), (Types{Ads::INTERSTITIAL_CLOSED, Ads::INTERSTITIAL_LOADED}));
}

TEST_F(Interstitials, ShellClosesEarlyOnceAndLeavingIsReported) {
    // Without this the 5000 ms below would also bring a load event.
    ads.config().reloadAfterClose = false;
    loadOne();
    ads.showInterstitial();
    ads.leaveApplication();
    ads.closeInterstitial();
    // The calls above only queue their events; they arrive once the loop runs.
    EXPECT_TRUE(events.types().empty());
    // Runs past the original 3000 ms end of the show, so a second close event from the timer would
    // be caught.
    loop.advance(5000);
    EXPECT_EQ(events.types(), (Types{Ads::INTERSTITIAL_LEFT_APPLICATION, Ads::INTERSTITIAL_CLOSED}));
    EXPECT_EQ(ads.shownCount(), 1);
    ads.showInterstitial();  // nothing loaded any more
    EXPECT_FALSE(ads.isShowing());
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
}

TEST_F(Interstitials, FailedLoadsAreReported) {
    ads.config().loads = false;
    ads.createInterstitial();
    loop.advance(1000);
    EXPECT_EQ(events.types(), (Types{Ads::INTERSTITIAL_FAILED_TO_LOAD}));
    // With nothing loaded, a show must not ask for the overlay.
    ads.showInterstitial();
    EXPECT_TRUE(overlay.empty());
}

TEST_F(Interstitials, UnsupportedDeviceDoesNothing) {
    ads.config().supported = false;
    ads.createInterstitial();
    ads.showInterstitial();
    loop.advance(5000);
    EXPECT_TRUE(events.types().empty());
    EXPECT_TRUE(overlay.empty());
}

}  // namespace
