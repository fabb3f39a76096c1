/*
 * Builds the settings panel in the constructor and then reacts to its buttons. Each switch is a
 * pair of buttons at one place, of which showSwitch keeps just one on the panel. The handlers are
 * named after the picture that was pressed, so onSoundOn turns the sound off and onSoundOff turns
 * it on; each swaps the pictures, updates _settings and stores it. Signing out is left entirely to
 * the callback.
 */
#include "views/settings/SettingsView.h"

#include <utility>

#include "app/Capabilities.h"
#include "app/SNManagerFactory.h"
#include "audio/SoundDirector.h"
#include "display/Button.h"
#include "display/Events.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/TextField.h"
#include "models/localstorage/LocalStorage.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/LayoutScale.h"
#include "utils/MainElementsInfo.h"

SettingsView::SettingsView(SignOutCallback signOutCallback)
    : _signOutCallback(std::move(signOutCallback)), _settings(LocalStorage::getInstance().usersettings()) {
    setName(CLASS_NAME);
    auto& assets = IterativeAssetManager::getInstance();
    const auto& layout = MainElementsInfo::getInstance().uiElements();

    // The picture is fetched before the black quad because it gives the quad its size, but is
    // added after it so that it is drawn on top.
    auto panelPicture = assets.getImage("dealerprofile");
    auto panel =
        addChild(std::make_shared<rt::Quad>(panelPicture->width(), panelPicture->height(), 0x000000));
    panel->setName("settingsPanel");
    addChild(panelPicture)->setName("dealerprofile");

    settingBtn = makeButton("settings_btn", layout.settingVwBtnPos);
    settingBtn->setName("settingBtn");

    // makeButton puts both buttons of the pair on the panel; showSwitch then takes off the one
    // that does not match the stored setting.
    musicon = makeButton("musicon", layout.settingsSoundBtnPos);
    musicoff = makeButton("musicoff", layout.settingsSoundBtnPos);
    musicon->addEventListener(rt::Events::TRIGGERED, this, &SettingsView::onSoundOn);
    musicoff->addEventListener(rt::Events::TRIGGERED, this, &SettingsView::onSoundOff);
    showSwitch(musicon, musicoff, _settings.isSoundOn);

    mobileon = makeButton("mobileon", layout.settingsVibBtnPos);
    mobileoff = makeButton("mobileoff", layout.settingsVibBtnPos);
    mobileon->addEventListener(rt::Events::TRIGGERED, this, &SettingsView::onVibrationOn);
    mobileoff->addEventListener(rt::Events::TRIGGERED, this, &SettingsView::onVibrationOff);
    showSwitch(mobileon, mobileoff, _settings.isVibrationOn);

    exit = makeButton("exit", layout.settingsExitBtnPos);
    exit->addEventListener(rt::Events::TRIGGERED, this, &SettingsView::onSignOut);

    auto& fonts = Fonts::getInstance();
    versionText = addChild(std::make_shared<rt::TextField>(1, 1, VERSION_TEXT, VERSION_FONT,
                                                           fonts.mediumFont(), fonts.colorGreen));
    versionText->setName("versionText");
    versionText->setAutoSize(rt::AutoSize::Both);
    // Centred over the panel's picture, which is narrower than a tablet's screen.
    const LayoutScale scale = LayoutScale::current();
    // The field has already sized itself to its text, so half its width and height can be taken
    // off to centre it: a text 100 wide starts 50 to the left of the centre.
    versionText->setPosition(scale.xOnPicture(240) - versionText->width() / 2,
                             scale.y(15) - versionText->height() / 2);
}

SettingsView::~SettingsView() = default;

// The button is named after its texture, and callers that want another name set it afterwards.
std::shared_ptr<rt::Button> SettingsView::makeButton(const std::string& texture,
                                                     const std::vector<double>& place) {
    auto button = std::make_shared<rt::Button>(IterativeAssetManager::getInstance().getTexture(texture));
    button->setName(texture);
    // On the panel's picture at every screen shape: a tablet's width ratio would put the close
    // button past the picture's right edge.
    const rt::Point at = LayoutScale::current().placeOnPicture(place);
    button->setPosition(at.x, at.y);
    addChild(button);
    return button;
}

// The button taken off stays alive through its member pointer, with its listener still attached,
// and can be put back later. The parent check avoids adding a button that is already on the panel,
// as happens when the constructor calls this.
void SettingsView::showSwitch(const std::shared_ptr<rt::Button>& on, const std::shared_ptr<rt::Button>& off,
                              bool isOn) {
    const auto& shown = isOn ? on : off;
    const auto& hidden = isOn ? off : on;
    hidden->removeFromParent();
    if (!shown->parent()) addChild(shown);
}

// Runs when the "on" picture is pressed, so it mutes.
void SettingsView::onSoundOn(rt::Event& /*event*/) {
    showSwitch(musicon, musicoff, false);
    SoundDirector::getInstance().muteAll(true);
    _settings.isSoundOn = false;
    LocalStorage::getInstance().setUsersettings(_settings);
}

void SettingsView::onSoundOff(rt::Event& /*event*/) {
    showSwitch(musicon, musicoff, true);
    auto& sound = SoundDirector::getInstance();
    // The mute is lifted before the horn at the end is played, so that the player can hear that
    // sound is back.
    sound.muteAll(false);
    _settings.isSoundOn = true;
    LocalStorage::getInstance().setUsersettings(_settings);
    sound.playSound(SoundDirector::TRAIN_HORN, 1, 1);
}

void SettingsView::onVibrationOn(rt::Event& /*event*/) {
    showSwitch(mobileon, mobileoff, false);
    _settings.isVibrationOn = false;
    LocalStorage::getInstance().setUsersettings(_settings);
}

void SettingsView::onVibrationOff(rt::Event& /*event*/) {
    showSwitch(mobileon, mobileoff, true);
    _settings.isVibrationOn = true;
    LocalStorage::getInstance().setUsersettings(_settings);
    // Only switching on gives a buzz, and iOS is left out of it.
    if (!rt::Capabilities::current().isIos()) SNManagerFactory::vibrate(VIBRATION_CONFIRM_MS);
}

// An empty callback is allowed; the press then does nothing.
void SettingsView::onSignOut(rt::Event& /*event*/) {
    // A copy: signing out takes the lobby, and this panel with it, down.
    auto callback = _signOutCallback;
    if (callback) callback();
}

void SettingsView::dispose() {
    _signOutCallback = nullptr;
    // The loop goes through the members, not the panel's children, because the hidden button of
    // each switch is not a child at that moment. The close button is absent because this class
    // puts no listener on it.
    for (const auto& button : {musicon, musicoff, mobileon, mobileoff, exit}) {
        if (button) button->removeEventListenersOf(this);
    }
    rt::Sprite::dispose();
}
