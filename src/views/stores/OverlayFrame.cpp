/*
 * Adds the parts that store overlays share straight to the sprite it is given. Call addBackground
 * before the other two: children are stacked in the order they are added, so a later background
 * would cover the title and the button. The button comes back without a listener, for the caller
 * to connect.
 */
#include "views/stores/OverlayFrame.h"

#include "app/Constants.h"
#include "display/Button.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/LayoutScale.h"
#include "utils/MainElementsInfo.h"
#include "views/LobbyOverlay.h"

void OverlayFrame::addBackground(rt::Sprite& overlay) {
    overlay.addChild(
        std::make_shared<rt::Quad>(Constants::stageWidth, Constants::stageHeight, Fonts::getInstance().colorBlack));
}

std::shared_ptr<rt::Button> OverlayFrame::addReturnButton(rt::Sprite& overlay) {
    auto button = std::make_shared<rt::Button>(IterativeAssetManager::getInstance().getTexture("backbtn"));
    button->setName(LobbyOverlay::RETURN_BUTTON);
    const rt::Point at = LayoutScale::current().place(MainElementsInfo::getInstance().uiElements().backButtonPos);
    button->setPosition(at.x, at.y);
    overlay.addChild(button);
    return button;
}

std::shared_ptr<rt::TextField> OverlayFrame::addTitle(rt::Sprite& overlay, const std::string& text, double size,
                                                      bool bold, double x, double y) {
    auto title = std::make_shared<rt::TextField>(1, 1, text, "Verdana", size, Fonts::getInstance().colorWhite, bold);
    // The 1 x 1 box given above is only a start; auto-sizing fits it to the text.
    title->setAutoSize(rt::AutoSize::Both);
    title->setPosition(x, y);
    overlay.addChild(title);
    return title;
}
