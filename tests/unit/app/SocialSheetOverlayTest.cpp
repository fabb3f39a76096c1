// The social network's sheets drawn by the shell: the sign-in sheet comes up above a modal pop-up
// at once and its controls answer the sign-in; the share sheet's controls answer the share.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/DeviceOverlays.h"
#include "core/Clock.h"
#include "core/Loop.h"
#include "device/DeviceServices.h"
#include "device/SocialEvent.h"
#include "display/DisplayRoot.h"
#include "display/Quad.h"
#include "display/Stage.h"
#include "display/Touch.h"
#include "ui/PopUpManager.h"

namespace {

using rt::SocialEvent;

// Members are destroyed from last to first, so the overlays would go before the device, and both
// before the stage and the loop. TearDown() also takes the pop-ups and overlays down by hand while
// all of these still exist.
class SocialSheetOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        loop.makeCurrent();
        // "ask" for both the login and the share leaves the answer to the sheet's controls, so
        // nothing is settled until a test taps one.
        device = rt::DeviceServices::fromJsonText(
            loop, R"({"social": {"login": "ask", "share": {"result": "ask"}}})", {});
        overlays = std::make_unique<rt::DeviceOverlays>(stage(), *device);
        for (const char* type : {SocialEvent::LOGGED_IN, SocialEvent::LOGIN_CANCELLED,
                                 SocialEvent::SHARE_SHARED, SocialEvent::SHARE_CANCELLED}) {
            device->social().addEventListener(type, [this](rt::Event& e) { events.push_back(e.type()); });
        }
        device->social().init("123456789012345");
        popUps.setRoot(root.stage());
    }
    void TearDown() override {
        popUps.removeAllPopUps(true);
        overlays.reset();
    }

    rt::Stage& stage() { return *root.stage(); }
    // Searches the whole stage by name, so one helper serves both sheets, and taps the centre of
    // the bounds measured in stage coordinates. The touch goes through the stage as a real one
    // would, so anything lying above the control would catch it.
    void tapNamed(const std::string& name) {
        auto* target = stage().findByName(name);
        ASSERT_NE(target, nullptr) << name;
        const rt::Rectangle b = target->getBounds(&stage());
        stage().processTouch(0, rt::TouchPhase::Began, b.x + b.width / 2, b.y + b.height / 2);
        stage().processTouch(0, rt::TouchPhase::Ended, b.x + b.width / 2, b.y + b.height / 2);
    }

    rt::Loop loop{std::make_shared<rt::ManualClock>()};
    rt::DisplayRoot root{loop, 480, 800};
    rt::PopUpManager popUps;
    std::unique_ptr<rt::DeviceServices> device;
    std::unique_ptr<rt::DeviceOverlays> overlays;
    std::vector<std::string> events;
};

TEST_F(SocialSheetOverlay, TheSignInSheetIsAboveAModalPopUpAtOnceAndAcceptSignsIn) {
    // The pop-up is there before the sheet opens, so its modal overlay would take the tap if the
    // sheet came out below it.
    popUps.addPopUp(std::make_shared<rt::Quad>(100, 100, 0xFFFFFF), true, true);
    device->social().openSessionWithReadPermissions("user_photos,user_birthday");
    ASSERT_TRUE(overlays->signInSheet());
    // No frame has passed: the very next touch reaches the sheet, not the pop-up's overlay.
    tapNamed(rt::DeviceOverlays::SIGN_IN_ACCEPT_NAME);
    // The sheet is gone as soon as the touch ends, while the event is checked after the loop has
    // moved on.
    EXPECT_FALSE(overlays->signInSheet());
    loop.advance(16);
    EXPECT_EQ(events, std::vector<std::string>{SocialEvent::LOGGED_IN});
}

TEST_F(SocialSheetOverlay, CancelCancelsTheSignInAndTheShareSheetAnswersFromItsControls) {
    device->social().openSessionWithReadPermissions("user_photos,user_birthday");
    tapNamed(rt::DeviceOverlays::SIGN_IN_CANCEL_NAME);
    // The share is asked for right after the cancel, with no frame between them. One advance at
    // the end then delivers both answers, in the order in which they were given.
    device->social().share("Subject", "Message");
    ASSERT_TRUE(overlays->shareSheet());
    EXPECT_EQ(overlays->shareSheet()->name(), rt::DeviceOverlays::SHARE_SHEET_NAME);
    tapNamed(rt::DeviceOverlays::SHEET_SEND_NAME);
    EXPECT_FALSE(overlays->shareSheet());
    loop.advance(16);
    EXPECT_EQ(events, (std::vector<std::string>{SocialEvent::LOGIN_CANCELLED, SocialEvent::SHARE_SHARED}));
}

}  // namespace
