/*
 * Builds one store cell in layers and hands its touches to the owner's handler together with the
 * cell itself. The cell decides nothing about buying; its name and cost are there for the handler
 * to read. The name also picks the picture's texture at construction, so setting a new name later
 * does not change the picture.
 */
#include "views/stores/AccessoriesStoreItem.h"

#include <cmath>
#include <utility>

#include "display/Button.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/TextFormat.h"
#include "display/TouchEvent.h"
#include "utils/ElementsInfo.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"

AccessoriesStoreItem::AccessoriesStoreItem(const std::string& itemName, double itemCost, TapHandler onTap)
    : _itemName(itemName), _itemCost(itemCost), _onTap(std::move(onTap)) {
    setName(itemName);
    auto& assets = IterativeAssetManager::getInstance();
    const auto& elements = ElementsInfo::getInstance();
    const auto& fonts = Fonts::getInstance();

    auto background = std::make_shared<rt::Image>(assets.getTexture("item_area"));
    addChild(background);

    auto picture = std::make_shared<rt::Image>(assets.getTexture(itemName));
    const rt::Point at = elements.place("AccessoriesStore/AccessoriesStoreItem/item");
    picture->setPosition(at.x, at.y);
    addChild(picture);

    _priceTag = std::make_shared<rt::Button>(assets.getTexture("pricetag"), priceText(itemCost));
    _priceTag->setName("pricetag");
    _priceTag->setTextFormat(rt::TextFormat(fonts.fontBold, fonts.mediumFont(), fonts.colorWhite, true));
    const rt::Point tag = elements.place("AccessoriesStore/AccessoriesStoreItem/cost");
    _priceTag->setPosition(tag.x, tag.y);
    addChild(_priceTag);

    // Added last, so it lies over the picture and the price tag; alpha 0 keeps it invisible.
    auto cover = std::make_shared<rt::Quad>(background->width(), background->width(), 0x000000);
    cover->setAlpha(0);
    addChild(cover);

    addEventListener(rt::Events::TOUCH, this, &AccessoriesStoreItem::onTouch);
}

AccessoriesStoreItem::~AccessoriesStoreItem() = default;

// The negated test also sends a NaN cost to "Free". Fractions are dropped, so 100.9 reads "100".
std::string AccessoriesStoreItem::priceText(double cost) {
    if (!(cost > 0)) return "Free";
    return std::to_string(static_cast<long long>(std::floor(cost)));
}

// Passes on every touch phase; the handler has to pick the one it wants.
void AccessoriesStoreItem::onTouch(rt::Event& event) {
    if (_onTap) _onTap(*this, event);
}
