/*
 * Builds the start-up screen in two stages: the constructor makes the message labels, then
 * postConstruct stacks backdrop, splash and loading text in that order and queues the login
 * assets. Both public message methods go through one layout routine, which puts a shared plate and
 * the chosen label over the rest. The messages can therefore replace each other without rebuilding
 * the screen.
 */
#include "views/PreLoadingScreenView.h"

#include <algorithm>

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
#include "ui/TextRenderer.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/TextHandler.h"

PreLoadingScreenView::PreLoadingScreenView(const std::any&) {
    setName(CLASS_NAME);
    localUserProfileObj = LocalStorage::getInstance().localuserprofile();
    _userSettings = LocalStorage::getInstance().usersettings();
    // Both labels start without text or parent; showMessage supplies these later. They must exist
    // from here on, because the isShowing queries dereference them unchecked.
    _noConnection = std::make_shared<rt::Label>();
    _noConnection->setName("noInternetMsg");
    _loadError = std::make_shared<rt::Label>();
    _loadError->setName("loadErrorMsg");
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

// A picture that cannot be read does not stop start-up: the reason is traced, _splash stays null
// and the loading text stands on the black backdrop.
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
    // The 10 by 10 size is only a start. Auto-sizing makes the field follow its text, which the
    // centring in updateLoadingPercentage relies on.
    _loadingText = std::make_shared<rt::TextField>(10, 10, "", "Verdana", LOADING_FONT_SIZE, 0xFFFFFF);
    _loadingText->setName("loadingText");
    _loadingText->setAutoSize(rt::AutoSize::Both);
    updateLoadingPercentage(0);
    addChild(_loadingText);
}

void PreLoadingScreenView::updateLoadingPercentage(double) {
    // Before postConstruct there is no field yet, so an early call does nothing.
    if (!_loadingText) return;
    // The text goes in before the field is measured. On a stage 800 wide, a text 100 wide gets x =
    // 800 - 80 - 50 = 670, so its middle is at 720.
    _loadingText->setText(LOADING_TEXT);
    // Centred on its place near the top right corner, whatever the text's size.
    _loadingText->setX(Constants::stageWidth - LOADING_RIGHT_INSET - _loadingText->width() / 2);
    _loadingText->setY(LOADING_TOP_INSET - _loadingText->height() / 2);
}

void PreLoadingScreenView::showNoInternetMsg() {
    showMessage(_noConnection, NO_INTERNET_TEXT);
}

void PreLoadingScreenView::showLoadErrorMsg() {
    // The field is detached but kept, so a late progress call still finds it.
    if (_loadingText) _loadingText->removeFromParent();
    showMessage(_loadError, LOAD_ERROR_TEXT);
}

void PreLoadingScreenView::showMessage(const std::shared_ptr<rt::Label>& label, const std::string& text) {
    auto& fonts = Fonts::getInstance();
    rt::TextFormat format;
    format.font = fonts.fontBold.empty() ? "Verdana" : fonts.fontBold;
    format.bold = true;
    format.size = fonts.mediumFont();
    format.color = fonts.colorBlack;
    label->setTextFormat(format);
    label->setText(text);
    label->setWordWrap(true);
    label->setWidth(Constants::stageWidth * 0.9);
    // Black text needs a light ground: a plate across the splash, between the title and the train,
    // as tall as the wrapped text needs (the font sizes may not be read yet, so the size may be large).
    label->validate();
    const double textHeight =
        label->textRenderer() ? label->textRenderer()->measureText(label->width()).y : 0;
    const double plateHeight = std::max(format.size * 3, textHeight + format.size);
    const double plateY = Constants::stageHeight * 0.42;
    if (!_messagePlate) {
        _messagePlate = std::make_shared<rt::Quad>(Constants::stageWidth, plateHeight, 0xFFFFFF);
        _messagePlate->setAlpha(0.85);
        _messagePlate->setTouchable(false);
    }
    // Set outside the block above because a reused plate may have been sized for the other
    // message.
    _messagePlate->setHeight(plateHeight);
    _messagePlate->setY(plateY);
    // The plate goes in before the label, so the text is drawn over it.
    addChild(_messagePlate);
    // One message at a time: the later one says why start-up stopped.
    for (const auto& shown : {_noConnection, _loadError}) {
        if (shown != label) shown->removeFromParent();
    }
    label->setHeight(plateHeight);
    label->setX(Constants::stageWidth * 0.05);
    label->setY(plateY);
    addChild(label);
}

bool PreLoadingScreenView::isShowingNoInternetMsg() const {
    return _noConnection->parent() == this;
}

bool PreLoadingScreenView::isShowingLoadErrorMsg() const {
    return _loadError->parent() == this;
}
