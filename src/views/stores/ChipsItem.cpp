/*
 * Builds one pack from an asset name, a chips amount and a price. The constructor places the
 * picture and the button at the shared layout's positions for the current scale and adds both as
 * children; cleanUp disposes them. The amount takes no part in what is drawn and is only kept for
 * chips().
 */
#include "views/stores/ChipsItem.h"

#include "display/Button.h"
#include "display/Image.h"
#include "display/TextFormat.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/LayoutScale.h"
#include "utils/MainElementsInfo.h"

ChipsItem::ChipsItem(const std::string& picture, double chips, int price) : _chips(chips) {
    auto& assets = IterativeAssetManager::getInstance();
    const auto& layout = MainElementsInfo::getInstance().uiElements();
    const auto scale = LayoutScale::current();
    // Without a texture _picture stays null and the pack has only its button, so cleanUp tests the
    // pointer.
    if (auto texture = assets.getTexture(picture)) {
        _picture = std::make_shared<rt::Image>(texture);
        _picture->setName(picture);
        const rt::Point at = scale.placeByAxisScale(layout.chipsItemIconPos);
        _picture->setPosition(at.x, at.y);
        addChild(_picture);
    }
    const auto& fonts = Fonts::getInstance();
    BuyBtn = std::make_shared<rt::Button>(assets.getTexture("generic_btn"), priceLabel(price));
    BuyBtn->setName("BuyBtn");
    // Bold: thin green strokes on the dark button read as a disabled control.
    BuyBtn->setTextFormat(rt::TextFormat(fonts.fontBold, fonts.mediumFont(), fonts.colorGreen, true));
    const rt::Point at = scale.placeByAxisScale(layout.chipsItemBuyPos);
    BuyBtn->setPosition(at.x, at.y);
    addChild(BuyBtn);
}

ChipsItem::~ChipsItem() = default;

// No thousands separators: 1999 gives "$ 1999".
std::string ChipsItem::priceLabel(int price) {
    return "$ " + std::to_string(price);
}

void ChipsItem::cleanUp() {
    if (BuyBtn) BuyBtn->dispose();
    if (_picture) _picture->dispose();
}
