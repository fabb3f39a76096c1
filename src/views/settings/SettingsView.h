#pragma once
// The settings panel over the lobby: the sound and vibration switches, each shown as one of two
// pictures and stored at once; the sign-out button, whose action the lobby hands in; the version text;
// and the close button, whose "triggered" the lobby listens for.
//
// The panel works on its own copy of the stored settings, read when it is built; each change is made
// on that copy and the whole copy is stored again.
#include <functional>
#include <memory>
#include <string>

#include "display/Sprite.h"
#include "models/localstorage/UserSettings.h"

namespace rt {
class Button;
class Event;
class TextField;
}  // namespace rt

class SettingsView : public rt::Sprite {
public:
    using SignOutCallback = std::function<void()>;

    static inline const std::string CLASS_NAME = "SettingsView";
    // The panel's own copy of the version text.
    static inline const std::string VERSION_TEXT = "Version 2.1.3";
    static inline const std::string VERSION_FONT = "Impact";
    // How long the buzz lasts that confirms vibration switched on.
    static constexpr double VIBRATION_CONFIRM_MS = 650;

    explicit SettingsView(SignOutCallback signOutCallback);
    ~SettingsView() override;

    void dispose() override;

    std::shared_ptr<rt::Button> settingBtn;
    std::shared_ptr<rt::Button> musicon;
    std::shared_ptr<rt::Button> musicoff;
    std::shared_ptr<rt::Button> mobileon;
    std::shared_ptr<rt::Button> mobileoff;
    std::shared_ptr<rt::Button> exit;
    std::shared_ptr<rt::TextField> versionText;

    const UserSettings& settings() const { return _settings; }

private:
    std::shared_ptr<rt::Button> makeButton(const std::string& texture, const std::vector<double>& place);
    // Puts the picture of the switch's state on the panel and takes the other one off.
    void showSwitch(const std::shared_ptr<rt::Button>& on, const std::shared_ptr<rt::Button>& off, bool isOn);
    void onSoundOn(rt::Event& event);
    void onSoundOff(rt::Event& event);
    void onVibrationOn(rt::Event& event);
    void onVibrationOff(rt::Event& event);
    void onSignOut(rt::Event& event);

    SignOutCallback _signOutCallback;
    UserSettings _settings;
};
