#pragma once
// The lobby, the station of the journey: the station backdrop, the greeting, Play Now, Select Room,
// the store, settings and invite buttons. Its mediator arms the buttons and owns the overlays; the
// settings panel is the screen's own child, made by the panel class registered with
// setSettingsViewMaker().
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "views/CommonView.h"

namespace rt {
class Button;
class DisplayObject;
class Image;
}  // namespace rt

class CustomTextfield;

class LobbyScreenVw : public CommonView {
public:
    static inline const std::string CLASS_NAME = "LobbyScreenVw";
    static inline const std::string GREETING_FONT = "Impact";
    // The panel class the settings button opens, handed the sign-out callback.
    using SettingsViewMaker =
        std::function<std::shared_ptr<rt::DisplayObject>(std::function<void()> signOut)>;

    explicit LobbyScreenVw(const std::any& params = {});
    ~LobbyScreenVw() override;

    // "station/", from the one table of the screens' sheets.
    static std::string getSpriteSheetName();
    // "Dear " + the first name ("Guest" for the text "null") + ", All the best!".
    static std::string greetingFor(const std::string& firstName);

    static void setSettingsViewMaker(SettingsViewMaker maker);
    static bool hasSettingsView();

    void postConstruct() override;
    // Opens the settings panel with the sign-out callback; nothing when it is open or has no class.
    void addSettingVw(std::function<void()> callback);
    void removeSettingVw();

    std::shared_ptr<rt::Button> play3CardBtn;
    std::shared_ptr<rt::Button> selectRoomBtn;
    std::shared_ptr<rt::Button> storeBtn;
    std::shared_ptr<rt::Button> settingBtn;
    std::shared_ptr<rt::Button> inviteBtn;
    // Made disabled and never shown.
    std::shared_ptr<rt::Button> backPackBtn;
    std::shared_ptr<rt::DisplayObject> settingsVw;

    const std::shared_ptr<CustomTextfield>& greeting() const { return _greeting; }

private:
    void addBackgrounds();
    void addGreeting();
    void addButtons();
    std::shared_ptr<rt::Button> makeButton(const std::string& name, const std::string& texture,
                                           const std::vector<double>& position, bool show = true);

    double _widthRatio = 1;
    double _heightRatio = 1;
    std::shared_ptr<rt::Image> _background;
    std::shared_ptr<rt::Image> _station;
    std::shared_ptr<CustomTextfield> _greeting;
};
