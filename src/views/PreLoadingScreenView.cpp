#include "views/PreLoadingScreenView.h"

#include "app/Constants.h"
#include "app/VadadUvoze.h"
#include "core/Trace.h"
#include "data/PackageFile.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/TextField.h"
#include "display/TextFormat.h"
#include "display/Texture.h"
#include "models/localstorage/LocalStorage.h"
#include "ui/Label.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/TextHandler.h"

PreLoadingScreenView::PreLoadingScreenView(const std::any&) {
    setName(CLASS_NAME);
    localUserProfileObj = LocalStorage::getInstance().localuserprofile();
    _userSettings = LocalStorage::getInstance().usersettings();
    _noConnection = std::make_shared<rt::Label>();
    _noConnection->setName("noInternetMsg");
}

PreLoadingScreenView::~PreLoadingScreenView() = default;

void PreLoadingScreenView::postConstruct() {
    TextHandler::getInstance().setCurrentLang("eng");
    if (auto* document = VadadUvoze::current()) document->removeSplash();
    _backdrop = std::make_shared<rt::Quad>(Constants::stageWidth, Constants::stageHeight, 0x000000);
    addChild(_backdrop);
    addSplash();
    addLoadingText();

    auto& assets = IterativeAssetManager::getInstance();
    assets.currentTheme = THEME;
    assets.iterativeEnque(rt::PackageFile(LOGIN_AUDIO_FOLDER));
    assets.iterativeEnque(
        rt::PackageFile(assets.assetsRootPath() + LOGIN_SHEET_FOLDER + assets.deviceFolderName));
}

void PreLoadingScreenView::addSplash() {
    const rt::PackageFile file(Splash1);
    std::string error;
    auto texture = rt::Texture::fromFile(file.nativePath().string(), 1, false, &error);
    if (!texture) {
        rt::trace(CLASS_NAME + ": the splash " + file.url() + " cannot be shown: " + error,
                  rt::TraceLevel::Warning);
        return;
    }
    _splash = std::make_shared<rt::Image>(texture);
    _splash->setName("splash");
    // The design space fitted into the screen; the backdrop shows in the rest.
    _splash->setWidth(Constants::TARGET_WIDTH / Constants::contentScaleFactor);
    _splash->setHeight(Constants::TARGET_HEIGHT / Constants::contentScaleFactor);
    addChild(_splash);
}

void PreLoadingScreenView::addLoadingText() {
    _loadingText = std::make_shared<rt::TextField>(10, 10, "", "Verdana", LOADING_FONT_SIZE, 0xFFFFFF);
    _loadingText->setName("loadingText");
    _loadingText->setAutoSize(rt::AutoSize::Both);
    updateLoadingPercentage(0);
    addChild(_loadingText);
}

void PreLoadingScreenView::updateLoadingPercentage(double) {
    if (!_loadingText) return;
    _loadingText->setText(LOADING_TEXT);
    // Centred on its place near the top right corner, whatever the text's size.
    _loadingText->setX(Constants::stageWidth - LOADING_RIGHT_INSET - _loadingText->width() / 2);
    _loadingText->setY(LOADING_TOP_INSET - _loadingText->height() / 2);
}

void PreLoadingScreenView::showNoInternetMsg() {
    auto& fonts = Fonts::getInstance();
    rt::TextFormat format;
    format.font = fonts.fontBold.empty() ? "Verdana" : fonts.fontBold;
    format.bold = true;
    format.size = fonts.mediumFont();
    format.color = fonts.colorBlack;
    _noConnection->setTextFormat(format);
    _noConnection->setText(NO_INTERNET_TEXT);
    _noConnection->setWordWrap(true);
    // Black text needs a light ground: a plate across the splash, between the title and the train.
    const double plateHeight = format.size * 3;
    const double plateY = Constants::stageHeight * 0.42;
    if (!_noConnectionPlate) {
        _noConnectionPlate = std::make_shared<rt::Quad>(Constants::stageWidth, plateHeight, 0xFFFFFF);
        _noConnectionPlate->setAlpha(0.85);
        _noConnectionPlate->setTouchable(false);
    }
    _noConnectionPlate->setY(plateY);
    addChild(_noConnectionPlate);
    _noConnection->setWidth(Constants::stageWidth * 0.9);
    _noConnection->setHeight(plateHeight);
    _noConnection->setX(Constants::stageWidth * 0.05);
    _noConnection->setY(plateY);
    addChild(_noConnection);
}

bool PreLoadingScreenView::isShowingNoInternetMsg() const {
    return _noConnection->parent() == this;
}
