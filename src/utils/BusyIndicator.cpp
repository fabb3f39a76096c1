/*
 * Builds and tears down a busy display from up to three children: a dim picture, a looping spinner
 * and a text. Both ways of showing it start with cleanup(), so at most one set of children exists
 * at a time. Every teardown path but the destructor also ends there, and it leaves the members
 * null, which makes repeated calls harmless. The spinner must come off the animation clock before
 * it is disposed.
 */
#include "utils/BusyIndicator.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/Constants.h"
#include "display/FrameAnimation.h"
#include "display/Image.h"
#include "display/TextField.h"
#include "display/Texture.h"
#include "ui/PopUpManager.h"
#include "utils/ErrorHandler.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"

BusyIndicator::BusyIndicator() = default;

BusyIndicator::~BusyIndicator() {
    if (_spinner) _spinner->detachFromClock();
    if (_ownDimTexture) _ownDimTexture->dispose();
}

void BusyIndicator::show(std::shared_ptr<rt::Texture> textures, bool isModel, const std::string& msg) {
    // A second show replaces what the first one put up.
    cleanup();
    // The dim layer is added first, so the spinner and message lie above it in child order.
    if (isModel) addDim(std::move(textures));
    const double centreX = Constants::stageWidth / 2.0;
    const double centreY = Constants::stageHeight / 2.0;
    const bool hasSpinner = addSpinner(centreX, centreY);
    // Its middle, not its corner, marks the centre: the spinner is what the eye looks for there.
    if (hasSpinner) _spinner->setPosition(centreX - _spinner->width() / 2, centreY - _spinner->height() / 2);
    if (!msg.empty()) {
        addMessage(msg);
        // On a 1000 x 600 stage a 100 x 100 spinner sits at (450, 250) and the message starts at
        // (550, 250); without a spinner it starts at (500, 300).
        _message->setPosition(hasSpinner ? _spinner->x() + _spinner->width() : centreX,
                              hasSpinner ? _spinner->y() : centreY);
    }
    if (hasSpinner) _spinner->attachToClock();
}

void BusyIndicator::showIndicator() {
    cleanup();
    if (addSpinner(0, 0)) _spinner->attachToClock();
}

void BusyIndicator::hide() {
    if (_spinner) _spinner->detachFromClock();
    cleanup();
}

void BusyIndicator::cleanup() {
    discard(std::exchange(_message, nullptr));
    if (_spinner) _spinner->detachFromClock();
    discard(std::exchange(_spinner, nullptr));
    discard(std::exchange(_dim, nullptr));
    // Goes after the image that draws it; a texture passed in by the caller is never disposed
    // here.
    if (_ownDimTexture) std::exchange(_ownDimTexture, nullptr)->dispose();
}

void BusyIndicator::dispose() {
    hide();
    rt::Sprite::dispose();
}

void BusyIndicator::dismiss(std::shared_ptr<BusyIndicator>& indicator) {
    if (!indicator) return;
    auto& popUps = rt::PopUpManager::instance();
    // Leaves the pop-up manager before disposal, while the caller's pointer still keeps the object
    // alive.
    if (popUps.isPopUp(indicator.get())) popUps.removePopUp(indicator.get());
    indicator->hide();
    indicator->dispose();
    indicator.reset();
}

bool BusyIndicator::addSpinner(double x, double y) {
    std::vector<std::shared_ptr<rt::Texture>> frames =
        IterativeAssetManager::getInstance().getTextures(SPINNER_PREFIX);
    if (frames.empty()) {
        ErrorHandler::log(CLASS_NAME,
                          "no \"" + SPINNER_PREFIX + "\" frames to show: the spinner is left out");
        return false;
    }
    _spinner = addChild(std::make_shared<rt::FrameAnimation>(std::move(frames), SPINNER_FPS));
    _spinner->setPosition(x, y);
    return true;
}

void BusyIndicator::addDim(std::shared_ptr<rt::Texture> texture) {
    if (!texture) {
        // The lower bound of 1 keeps the picture from having an empty side when a stage dimension
        // is 0.
        _ownDimTexture = rt::Texture::fromColor(std::max(1, Constants::stageWidth),
                                                std::max(1, Constants::stageHeight), 0x000000);
        texture = _ownDimTexture;
    }
    _dim = addChild(std::make_shared<rt::Image>(std::move(texture)));
    _dim->setAlpha(DIM_ALPHA);
}

void BusyIndicator::addMessage(const std::string& msg) {
    auto& fonts = Fonts::getInstance();
    _message = addChild(std::make_shared<rt::TextField>(MESSAGE_SIZE, MESSAGE_SIZE, msg, fonts.fontRegular,
                                                        fonts.smallFont(), fonts.colorBlack));
}

void BusyIndicator::discard(std::shared_ptr<rt::DisplayObject> object) {
    if (!object) return;
    object->removeFromParent();
    object->dispose();
}
