/*
 * Shows a black backdrop, a centred progress bar and a line of text above it. The constructor only
 * sets the name; postConstruct creates the children and queues the sprite sheet, so it has to run
 * before updateLoading or updateLoadingPercentage, which write to the text field it makes.
 */
#include "views/LoadingScreenVw.h"

#include <cmath>

#include "app/Constants.h"
#include "data/PackageFile.h"
#include "display/Quad.h"
#include "display/TextField.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/ProgressBar.h"

LoadingScreenVw::LoadingScreenVw(const std::any&) {
    setName(CLASS_NAME);
}

LoadingScreenVw::~LoadingScreenVw() = default;

void LoadingScreenVw::postConstruct() {
    _backdrop = std::make_shared<rt::Quad>(Constants::stageWidth, Constants::stageHeight, 0x000000);
    addChild(_backdrop);
    MProgressBar = std::make_shared<ProgressBar>(BAR_WIDTH, BAR_HEIGHT);
    MProgressBar->setName("MProgressBar");
    MProgressBar->changeColour(BAR_COLOR);
    MProgressBar->setX(Constants::stageWidth / 2.0 - BAR_WIDTH / 2.0);
    MProgressBar->setY(Constants::stageHeight / 2.0 - BAR_HEIGHT / 2.0);
    addChild(MProgressBar);
    auto& fonts = Fonts::getInstance();
    _loadingText =
        std::make_shared<rt::TextField>(10, 10, "", "Verdana", fonts.mediumFont(), fonts.colorWhite);
    _loadingText->setName("loadingText");
    _loadingText->setAutoSize(rt::AutoSize::Both);
    addChild(_loadingText);
    updateLoading(0);

    auto& assets = IterativeAssetManager::getInstance();
    // With no sheet recorded, nothing is queued.
    if (!assets.currentSpriteSheet.empty()) assets.iterativeEnque(rt::PackageFile(assets.currentSpriteSheet));
}

// The upper bounds are exclusive: 24 gives the first text and 25 the second. Negative values fall
// into the first band, and everything from 75 up, even past 100, into the last.
std::string LoadingScreenVw::bandText(int percent) {
    if (percent < 25) return " Waiting for Don Tazmere's permission...";
    if (percent < 50) return "Granted! Loading your gold and chips...";
    if (percent < 75) return "Starting the game engine... ";
    return "Invite friends to your table for a game...";
}

void LoadingScreenVw::updateLoading(double ratio) {
    _loadingText->setText(bandText(static_cast<int>(std::floor(ratio * 100))));
    placeText(Constants::stageWidth * 0.35 - 50);
}

void LoadingScreenVw::updateLoadingPercentage(double ratio) {
    // Rounded down, so 0.999 still shows 99%.
    _loadingText->setText(" Loading " + std::to_string(static_cast<int>(std::floor(ratio * 100))) + "%");
    placeText(Constants::stageWidth * 0.5 - 50);
}

// Has to follow each change of text, because the field sizes itself to its content and the
// centring uses that size. The text's centre lies 55 above the middle of the stage, clear of the
// bar, whose top is 12.5 above it.
void LoadingScreenVw::placeText(double centreX) {
    _loadingText->setX(centreX - _loadingText->width() / 2);
    _loadingText->setY(Constants::stageHeight * 0.5 - 55 - _loadingText->height() / 2);
}
