/*
 * Taps the switches of the settings panel and checks three results: the stored setting, which
 * button of a pair is on display, and the sound or vibration given as feedback. A test usually
 * stores its settings first, then calls open(), taps, and reads back through stored(). The fixture
 * owns the panel and a simulated device, and puts the global capabilities back afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LoginFixture.h"
#include "app/Capabilities.h"
#include "device/DeviceAccess.h"
#include "device/DeviceServices.h"
#include "display/Button.h"
#include "views/settings/SettingsView.h"

namespace {

class SettingsPanel : public login::LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        device = std::make_unique<rt::DeviceServices>(loop(), rt::DeviceConfig{}, std::filesystem::path{});
        // DeviceAccess gets a plain pointer, so the fixture's unique_ptr has to keep the device
        // alive until detach() is called.
        rt::DeviceAccess::attach(device.get());
        _savedCaps = rt::Capabilities::current();
    }
    void TearDown() override {
        // The order matters: the panel leaves the stage while the device is still attached, and
        // the device is detached before it is destroyed, so DeviceAccess is not left pointing at a
        // dead object.
        if (panel) panel->removeFromParent();
        rt::Capabilities::setCurrent(_savedCaps);
        rt::DeviceAccess::detach();
        device.reset();
        LoginFixture::TearDown();
    }

    void store(bool sound, bool vibration) {
        LocalStorage::getInstance().setUsersettings(UserSettings(sound, vibration));
    }
    // Keeps at most one panel on the stage. Assigning the new panel gives up the fixture's hold on
    // the old one, so a reference from an earlier open() should not be used after a later call.
    SettingsView& open() {
        if (panel) panel->removeFromParent();
        panel = std::make_shared<SettingsView>([this] { ++signOuts; });
        stage().addChild(panel);
        return *panel;
    }
    // Both buttons of a pair exist the whole time; the one on display is the one that has a
    // parent.
    static bool shown(const std::shared_ptr<rt::Button>& button) { return button->parent() != nullptr; }
    UserSettings stored() { return LocalStorage::getInstance().usersettings(); }

    std::unique_ptr<rt::DeviceServices> device;
    std::shared_ptr<SettingsView> panel;
    int signOuts = 0;

private:
    rt::Capabilities _savedCaps;
};

TEST_F(SettingsPanel, SoundOffAndOnAgainIsStoredEachTimeAndTheHornConfirmsIt) {
    store(true, true);
    auto& view = open();
    EXPECT_TRUE(shown(view.musicon));
    EXPECT_FALSE(shown(view.musicoff));
    tap(*view.musicon);
    EXPECT_FALSE(stored().isSoundOn);
    EXPECT_TRUE(SoundDirector::getInstance().isMuted());
    EXPECT_TRUE(shown(view.musicoff));
    // Checked before sound is switched on again, so the horn found below can only come from the
    // second tap.
    EXPECT_FALSE(played(SoundDirector::TRAIN_HORN));

    tap(*view.musicoff);
    EXPECT_TRUE(stored().isSoundOn);
    EXPECT_FALSE(SoundDirector::getInstance().isMuted());
    EXPECT_TRUE(shown(view.musicon));
    EXPECT_TRUE(played(SoundDirector::TRAIN_HORN));
}

TEST_F(SettingsPanel, AReopenedPanelShowsTheSwitchesAsStored) {
    store(false, false);
    auto& view = open();
    EXPECT_TRUE(shown(view.musicoff));
    EXPECT_TRUE(shown(view.mobileoff));
    // Only vibration is changed, so the reopened panel has to show a mixed state: music still off,
    // vibration now on.
    tap(*view.mobileoff);
    auto& again = open();
    EXPECT_TRUE(shown(again.musicoff));
    EXPECT_TRUE(shown(again.mobileon));
    EXPECT_TRUE(again.getChildByName("versionText"));
}

TEST_F(SettingsPanel, VibrationOnBuzzesOnAndroidOnlyAndOffGivesNoFeedback) {
    store(true, false);
    tap(*open().mobileoff);
    EXPECT_TRUE(stored().isVibrationOn);
    // The list keeps every vibration so far. Its size staying at 1 below therefore shows that
    // neither switching off nor the later tap added one.
    EXPECT_EQ(device->vibration().vibrations(), std::vector<double>{650});

    tap(*panel->mobileon);
    EXPECT_FALSE(stored().isVibrationOn);
    EXPECT_EQ(device->vibration().vibrations().size(), 1u);

    rt::Capabilities ios = rt::Capabilities::current();
    // Only the manufacturer differs from the current capabilities, so the missing buzz comes from
    // the platform alone. The setting itself is still stored.
    ios.manufacturer = "Apple iOS";
    rt::Capabilities::setCurrent(ios);
    tap(*panel->mobileoff);
    EXPECT_TRUE(stored().isVibrationOn);
    EXPECT_EQ(device->vibration().vibrations().size(), 1u);
}

TEST_F(SettingsPanel, SignOutCallsTheLobbysAction) {
    tap(*open().exit);
    EXPECT_EQ(signOuts, 1);
}

}  // namespace
