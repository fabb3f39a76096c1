// The device's own screens drawn by the shell: the interstitial comes up above the game and its
// pop-ups, takes every touch, closes from its close control or answers by itself as the device file
// says, and the overlays let go of the device when they go.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/DeviceOverlays.h"
#include "core/Clock.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "device/BillingEvent.h"
#include "device/DeviceServices.h"
#include "display/DisplayRoot.h"
#include "display/Events.h"
#include "display/Quad.h"
#include "display/Stage.h"
#include "display/TextField.h"

namespace {

// Members are destroyed in reverse order, so the overlays go before the device and the stage they
// were built on, and the loop goes last. Keep that order when adding a member that uses one of
// these.
class DeviceOverlaysTest : public ::testing::Test {
protected:
    void SetUp() override { loop.makeCurrent(); }

    // Takes the value of the device file's "ads" key as JSON text. The overlays are built on the
    // new device at once, so a test that already has overlays must reset them before calling this
    // again. The listeners write the two event types into events in the order they arrive, and a
    // repeated call keeps what an earlier device left there.
    void makeDevice(const std::string& adsJson) {
        device = rt::DeviceServices::fromJsonText(loop, R"({"ads": )" + adsJson + "}", {});
        overlays = std::make_unique<rt::DeviceOverlays>(stage(), *device);
        device->ads().setAdUnitId("ca-app-pub-0000000000000001/0000000001");
        device->ads().addEventListener(rt::InterstitialAds::INTERSTITIAL_CLOSED,
                                       [this](rt::Event& e) { events.push_back(e.type()); });
        device->ads().addEventListener(rt::InterstitialAds::INTERSTITIAL_LEFT_APPLICATION,
                                       [this](rt::Event& e) { events.push_back(e.type()); });
    }
    void showAd() {
        // An interstitial has to be loaded before it can be shown. The tests set loadMs to 100, so
        // 200 ms of loop time covers the load; a larger loadMs would need a longer wait here.
        device->ads().createInterstitial();
        advance(200);
        device->ads().showInterstitial();
    }
    // Goes in steps of 50 ms, so that timers and frames follow one another as in a running game
    // instead of falling into one jump. The time is rounded up to whole steps: 120 would advance
    // 150 ms.
    void advance(double ms) {
        for (double t = 0; t < ms; t += 50) loop.advance(50);
    }
    rt::Stage& stage() { return *root.stage(); }
    // Children are drawn in order, so the last one lies on top. The stage must have at least one
    // child, or the index would be -1.
    rt::DisplayObject* topOfStage() { return stage().getChildAt(stage().numChildren() - 1).get(); }

    rt::Loop loop{std::make_shared<rt::ManualClock>()};
    rt::DisplayRoot root{loop, 480, 800};
    std::unique_ptr<rt::DeviceServices> device;
    std::unique_ptr<rt::DeviceOverlays> overlays;
    std::vector<std::string> events;
};

TEST_F(DeviceOverlaysTest, TheInterstitialStaysAboveTheGameAndClosesFromItsControl) {
    makeDevice(R"({"loadMs": 100, "answer": "none"})");
    auto game = std::make_shared<rt::Quad>(480, 800, 0x00FF00);
    int gameTouches = 0;
    game->addEventListener(rt::Events::TOUCH, [&](rt::Event&) { ++gameTouches; });
    stage().addChild(game);
    showAd();
    ASSERT_TRUE(overlays->interstitial());
    EXPECT_EQ(overlays->interstitial()->name(), rt::DeviceOverlays::INTERSTITIAL_NAME);
    // Something the game puts on the stage meanwhile (a pop-up layer) comes out below the ad.
    stage().addChild(std::make_shared<rt::Quad>(100, 100, 0xFF0000));
    // The overlays get loop time to bring their layer back to the top: right after addChild the
    // new quad is the last child.
    advance(100);
    EXPECT_EQ(topOfStage()->name(), rt::DeviceOverlays::LAYER_NAME);

    // The middle of the screen is covered by the ad and lies away from its close control. The tap
    // must neither reach the full-size game quad below nor close the ad.
    stage().processTouch(1, rt::TouchPhase::Began, 240, 400);
    stage().processTouch(1, rt::TouchPhase::Ended, 240, 400);
    EXPECT_EQ(gameTouches, 0);
    EXPECT_TRUE(device->ads().isShowing());

    // The control sits in the top right corner, CLOSE_MARGIN from both edges, so its centre is
    // half of CLOSE_SIZE further in. 480 is the width the root was made with.
    const double x = 480 - rt::DeviceOverlays::CLOSE_MARGIN - rt::DeviceOverlays::CLOSE_SIZE / 2;
    const double y = rt::DeviceOverlays::CLOSE_MARGIN + rt::DeviceOverlays::CLOSE_SIZE / 2;
    stage().processTouch(2, rt::TouchPhase::Began, x, y);
    stage().processTouch(2, rt::TouchPhase::Ended, x, y);
    advance(100);
    EXPECT_FALSE(device->ads().isShowing());
    EXPECT_FALSE(overlays->interstitial());
    // With no ad up, the layer must not stay in front of the game's own children.
    EXPECT_NE(topOfStage()->name(), rt::DeviceOverlays::LAYER_NAME);
    EXPECT_EQ(events, std::vector<std::string>{rt::InterstitialAds::INTERSTITIAL_CLOSED});
}

TEST_F(DeviceOverlaysTest, TheDeviceFileMakesTheInterstitialAnswerByItself) {
    struct Case {
        const char* answer;
        std::vector<std::string> events;
        bool showingAfter;
    };
    // Leaving the application is followed by a close, so that case expects two events, in this
    // order. With "none" the ad stays up until something else closes it.
    const std::vector<Case> cases = {
        {"close", {rt::InterstitialAds::INTERSTITIAL_CLOSED}, false},
        {"leave",
         {rt::InterstitialAds::INTERSTITIAL_LEFT_APPLICATION, rt::InterstitialAds::INTERSTITIAL_CLOSED},
         false},
        {"none", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The overlays of the previous case refer to its device, which makeDevice is about to
        // replace, so they have to go first.
        overlays.reset();
        events.clear();
        // The answer is due 500 ms after showing, inside the 700 ms advanced below. No new ad is
        // loaded after the close, so the events of a case come from one interstitial.
        makeDevice(std::string(R"({"loadMs": 100, "showMs": 500, "reloadAfterClose": false, "answer": ")") +
                   c.answer + "\"}");
        showAd();
        advance(700);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(device->ads().isShowing(), c.showingAfter);
        EXPECT_EQ(overlays->interstitial() != nullptr, c.showingAfter);
    }
}

// The texts a sheet shows, in drawing order.
std::vector<const rt::TextField*> textsOf(const rt::DisplayObject& sheet) {
    // Walks the tree depth first, a node before its children, which gives the drawing order. The
    // pointers belong to the sheet and are good only as long as its children live.
    std::vector<const rt::TextField*> out;
    if (const auto* text = dynamic_cast<const rt::TextField*>(&sheet)) out.push_back(text);
    if (const auto* box = dynamic_cast<const rt::DisplayObjectContainer*>(&sheet)) {
        for (int i = 0; i < box->numChildren(); ++i) {
            for (const auto* text : textsOf(*box->getChildAt(i))) out.push_back(text);
        }
    }
    return out;
}

// The interstitial shows an advert, marked as one and as a test, as an ad network's test ads are; the
// ad unit it was asked for goes to the trace, not on the screen.
TEST_F(DeviceOverlaysTest, TheInterstitialShowsASampleAdvertAndTracesItsAdUnit) {
    // The capture starts before the device is made, so that the line written on showing the ad
    // falls within it.
    rt::TraceCapture trace;
    makeDevice(R"({"loadMs": 100, "answer": "none"})");
    showAd();
    ASSERT_TRUE(overlays->interstitial());
    std::vector<std::string> shown;
    for (const auto* text : textsOf(*overlays->interstitial())) shown.push_back(text->text());
    for (const auto& text : shown) EXPECT_EQ(text.find("ca-app-pub"), std::string::npos) << text;
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Ad"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Test ad"), shown.end());
    EXPECT_GE(shown.size(), 5u) << "marks, a headline, a pitch and a call to action";
    EXPECT_TRUE(trace.contains("showing an interstitial of ad unit ca-app-pub-0000000000000001/0000000001"));
}

TEST_F(DeviceOverlaysTest, GoneOverlaysLeaveNothingOnTheStageAndNoHookOnTheDevice) {
    makeDevice(R"({"loadMs": 100, "answer": "none"})");
    showAd();
    ASSERT_TRUE(overlays->interstitial());
    overlays.reset();
    // The layer has to leave the stage with the overlays, although the ad itself is still showing
    // on the device at this point.
    for (int i = 0; i < stage().numChildren(); ++i) {
        EXPECT_NE(stage().getChildAt(i)->name(), rt::DeviceOverlays::LAYER_NAME);
    }
    device->ads().closeInterstitial();  // would call into the gone overlays if the hook were left
    advance(100);
    EXPECT_FALSE(device->ads().isShowing());
}

}  // namespace

// --- the store's purchase sheet ---

class PurchaseSheetTest : public DeviceOverlaysTest {
protected:
    void makeStore(const std::string& storeJson) {
        // The fixture's overlays hold the fixture's device: they go before it is replaced.
        overlays.reset();
        device = rt::DeviceServices::fromJsonText(loop, R"({"store": )" + storeJson + "}", {});
        overlays = std::make_unique<rt::DeviceOverlays>(stage(), *device);
        // Success, cancel and failure go into the same list, so a test can check the whole outcome
        // of a purchase, including that no second event came with it.
        for (const char* type :
             {rt::BillingEvent::PURCHASE_SUCCEEDED, rt::BillingEvent::PURCHASE_USER_CANCELLED,
              rt::BillingEvent::PURCHASE_FAILED}) {
            device->store().addEventListener(type, [this](rt::Event& e) { events.push_back(e.type()); });
        }
    }
    // Taps the middle of a direct child of the sheet, found by name, with the bounds taken in
    // stage coordinates because processTouch expects those. A failed ASSERT leaves only this
    // helper; the test goes on and fails at its next check.
    void tapNamed(const char* name) {
        auto* sheet = overlays->purchaseSheet();
        ASSERT_TRUE(sheet);
        auto button = dynamic_cast<rt::DisplayObjectContainer*>(sheet)->getChildByName(name);
        ASSERT_TRUE(button);
        const auto centre = button->getBounds(&stage()).center();
        stage().processTouch(1, rt::TouchPhase::Began, centre.x, centre.y);
        stage().processTouch(1, rt::TouchPhase::Ended, centre.x, centre.y);
    }
};

TEST_F(PurchaseSheetTest, TheSheetShowsTheListingAndThePlayersAnswerDecides) {
    struct Case {
        const char* button;
        const char* event;
    };
    for (const Case& c :
         {Case{rt::DeviceOverlays::PURCHASE_BUY_NAME, rt::BillingEvent::PURCHASE_SUCCEEDED},
          Case{rt::DeviceOverlays::PURCHASE_CANCEL_NAME, rt::BillingEvent::PURCHASE_USER_CANCELLED}}) {
        events.clear();
        makeStore(R"({"listings": {"pack.a": {"title": "Big Pack", "price": "$3.00"}}})");
        device->store().purchase("pack.a");
        ASSERT_TRUE(overlays->purchaseSheet());
        EXPECT_EQ(device->store().listingFor("pack.a").price, "$3.00");
        advance(100);
        EXPECT_TRUE(events.empty()) << "the sheet waits for the player";
        // The second purchase is answered with a failure of its own and leaves the open sheet
        // alone. Clearing events afterwards keeps that failure apart from the answer to the first
        // purchase, which the tap then gives.
        device->store().purchase("pack.a");  // the sheet is up: refused
        advance(100);
        EXPECT_EQ(events, std::vector<std::string>{rt::BillingEvent::PURCHASE_FAILED});
        events.clear();
        tapNamed(c.button);
        advance(100);
        EXPECT_FALSE(overlays->purchaseSheet());
        EXPECT_EQ(events, std::vector<std::string>{c.event}) << c.button;
    }
}

// On a larger screen the sheet's texts grow with it, as a phone's own screens follow its density,
// and each stays whole inside its box.
TEST_F(PurchaseSheetTest, TheSheetsTextsGrowWithTheScreenAndStayWhole) {
    std::vector<double> titleSizes;
    for (const auto& [w, h] : {std::pair{480.0, 800.0}, std::pair{1080.0, 1920.0}}) {
        stage().setStageSize(w, h);
        makeStore(R"({"listings": {"pack.a": {"title": "1,000 Chips", "price": "$1.00"}}})");
        device->store().purchase("pack.a");
        ASSERT_TRUE(overlays->purchaseSheet());
        const auto texts = textsOf(*overlays->purchaseSheet());
        ASSERT_FALSE(texts.empty());
        for (const auto* text : texts) {
            // Measures the drawn letters against the field's box; half a unit is allowed for
            // rounding in the text's measurement.
            const rt::Rectangle drawn = text->textBounds();
            EXPECT_LE(drawn.width, text->width() + 0.5) << text->text() << " at " << w;
            EXPECT_LE(drawn.height, text->height() + 0.5) << text->text() << " at " << w;
            if (text->text() == "1,000 Chips") titleSizes.push_back(text->fontSize());
        }
        // Cancelling takes the sheet down, so that the next size starts without an open purchase.
        tapNamed(rt::DeviceOverlays::PURCHASE_CANCEL_NAME);
        advance(100);
    }
    // One title per screen size. The sheet follows the width here: 1080 / 480 = 2.25, while the
    // height would give 1920 / 800 = 2.4.
    ASSERT_EQ(titleSizes.size(), 2u);
    EXPECT_DOUBLE_EQ(titleSizes[1], titleSizes[0] * 2.25);
}

TEST_F(PurchaseSheetTest, TheDeviceFileAnswersTheSheetByItself) {
    struct Case {
        const char* answer;
        const char* event;
    };
    for (const Case& c : {Case{"buy", rt::BillingEvent::PURCHASE_SUCCEEDED},
                          Case{"cancel", rt::BillingEvent::PURCHASE_USER_CANCELLED},
                          Case{"fail", rt::BillingEvent::PURCHASE_FAILED}}) {
        events.clear();
        // The sheet still comes up when the device file answers for the player. It stands for
        // delayMs, here 300, and the 800 ms advanced below leave time for the answer and its
        // event.
        makeStore(std::string(R"({"sheet": ")") + c.answer + R"(", "delayMs": 300})");
        device->store().purchase("pack.b");
        EXPECT_TRUE(overlays->purchaseSheet());
        advance(800);
        EXPECT_FALSE(overlays->purchaseSheet());
        EXPECT_EQ(events, std::vector<std::string>{c.event}) << c.answer;
    }
}
