#pragma once
// The first screen of every run: the splash picture on the GPU layer (the native splash goes), a
// " Loading..." text near the top right corner, and -- when start-up cannot go on -- the
// connection message or, when the first assets cannot be loaded, the load-error message. Building it queues
// the first assets: the login sounds and the login sprite sheet, which the queue loads first.
#include <any>
#include <memory>
#include <string>

#include "display/Sprite.h"
#include "models/localstorage/LocalUserProfile.h"
#include "models/localstorage/UserSettings.h"
#include "mvc/View.h"

namespace rt {
class Image;
class Label;
class Quad;
class TextField;
}  // namespace rt

class PreLoadingScreenView : public rt::Sprite, public rt::View {
public:
    static inline const std::string CLASS_NAME = "PreLoadingScreenView";
    static inline const std::string Splash1 = "assets/splash.jpg";
    static inline const std::string LOADING_TEXT = " Loading...";
    static inline const std::string NO_INTERNET_TEXT = "Please check your internet connection";
    static inline const std::string LOAD_ERROR_TEXT =
        "The game's files could not be loaded. Please install the game again.";
    static inline const std::string LOGIN_AUDIO_FOLDER = "assets/audio/login";
    static inline const std::string LOGIN_SHEET_FOLDER = "login/";
    static inline const std::string THEME = "defaultTheme";
    static constexpr double LOADING_FONT_SIZE = 18;
    // The loading text's centre, from the top right corner of the stage.
    static constexpr double LOADING_RIGHT_INSET = 80;
    static constexpr double LOADING_TOP_INSET = 30;

    // The parameter is ignored. Reads the stored login profile (writing the default one when none
    // is stored yet) and the stored settings.
    explicit PreLoadingScreenView(const std::any& params = {});
    ~PreLoadingScreenView() override;

    void postConstruct() override;
    // " Loading..." whatever the ratio.
    void updateLoadingPercentage(double ratio);
    void showNoInternetMsg();
    // The load-error message in the connection message's place; the loading text goes, since
    // nothing is loading any more.
    void showLoadErrorMsg();

    LocalUserProfile localUserProfileObj;

    const std::shared_ptr<rt::TextField>& loadingText() const { return _loadingText; }
    const std::shared_ptr<rt::Label>& noConnectionLabel() const { return _noConnection; }
    const std::shared_ptr<rt::Label>& loadErrorLabel() const { return _loadError; }
    bool isShowingNoInternetMsg() const;
    bool isShowingLoadErrorMsg() const;

private:
    void addSplash();
    void addLoadingText();
    // A message in bold black on a light plate across the splash, between the title and the train.
    void showMessage(const std::shared_ptr<rt::Label>& label, const std::string& text);

    UserSettings _userSettings;
    std::shared_ptr<rt::Quad> _backdrop;
    std::shared_ptr<rt::Image> _splash;
    std::shared_ptr<rt::TextField> _loadingText;
    std::shared_ptr<rt::Label> _noConnection;
    std::shared_ptr<rt::Label> _loadError;
    std::shared_ptr<rt::Quad> _messagePlate;
};
