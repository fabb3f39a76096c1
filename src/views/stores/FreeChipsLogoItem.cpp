/*
 * Builds one free-chips offer from an optional logo, a line of text and an action button. All
 * places and sizes follow the screen scale. The button gets no listener here, so its action is
 * left to whoever holds the item.
 */
#include "views/stores/FreeChipsLogoItem.h"

#include "display/Button.h"
#include "display/Image.h"
#include "display/TextField.h"
#include "display/TextFormat.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/LayoutScale.h"
#include "utils/MainElementsInfo.h"

namespace {
constexpr double TEXT_BOX_WIDTH = 480;
constexpr double FONT_SIZE = 20;
}  // namespace

FreeChipsLogoItem::FreeChipsLogoItem(const std::string& text, const std::string& buttonLabel,
                                     const std::string& logo) {
    auto& assets = IterativeAssetManager::getInstance();
    const auto& layout = MainElementsInfo::getInstance().uiElements();
    const auto scale = LayoutScale::current();
    const auto& fonts = Fonts::getInstance();

    // An empty logo name skips the lookup, and a name without a texture adds no picture either.
    if (auto texture = logo.empty() ? nullptr : assets.getTexture(logo)) {
        auto picture = std::make_shared<rt::Image>(texture);
        picture->setName(logo);
        const rt::Point at = scale.place(layout.freeChipsItemLogoPos);
        picture->setPosition(at.x, at.y);
        addChild(picture);
    }

    // Font and box grow with the width ratio: at 1.5 the font is 30 and the box 720 by 48.
    const double size = FONT_SIZE * scale.widthRatio();
    _text = std::make_shared<rt::TextField>(TEXT_BOX_WIDTH * scale.widthRatio(), size * 1.6, text, "Verdana", size,
                                            fonts.colorWhite);
    _text->setHAlign(rt::HAlign::Center);
    _text->setVAlign(rt::VAlign::Center);
    const rt::Point centre = scale.place(layout.freeChipsItemTextPos);
    // The layout gives the text's centre, so half the box is taken off each way.
    _text->setPosition(centre.x - _text->width() / 2, centre.y - _text->height() / 2);
    // Keeps the wide text box from taking touches.
    _text->setTouchable(false);
    addChild(_text);

    actionBtn = std::make_shared<rt::Button>(assets.getTexture("generic_btn"), buttonLabel);
    actionBtn->setName("actionBtn");
    actionBtn->setTextFormat(rt::TextFormat(fonts.fontBold, size, fonts.colorGreen, true));
    const rt::Point at = scale.place(layout.freeChipsItemButtonPos);
    actionBtn->setPosition(at.x, at.y);
    addChild(actionBtn);
}

FreeChipsLogoItem::~FreeChipsLogoItem() = default;

// Disposes of the button only; the text and logo stay as children.
void FreeChipsLogoItem::cleanup() {
    if (actionBtn) actionBtn->dispose();
}
