#pragma once
// One accessory of the accessories store: the cell background, the item's picture (its texture is
// named by the item id) and the price tag ("Free" for a price of 0 or less), under a transparent
// square as wide and as high as the background is wide. Every touch on the cell goes to the store.
#include <functional>
#include <memory>
#include <string>

#include "display/Sprite.h"

namespace rt {
class Button;
class Event;
}  // namespace rt

class AccessoriesStoreItem : public rt::Sprite {
public:
    using TapHandler = std::function<void(AccessoriesStoreItem& item, rt::Event& event)>;

    AccessoriesStoreItem(const std::string& itemName, double itemCost, TapHandler onTap);
    ~AccessoriesStoreItem() override;

    static std::string priceText(double cost);

    const std::string& getItemName() const { return _itemName; }
    void setItemName(const std::string& name) { _itemName = name; }
    double getItemCost() const { return _itemCost; }
    void setItemCost(double cost) { _itemCost = cost; }

    const std::shared_ptr<rt::Button>& priceTag() const { return _priceTag; }

private:
    void onTouch(rt::Event& event);

    std::string _itemName;
    double _itemCost;
    TapHandler _onTap;
    std::shared_ptr<rt::Button> _priceTag;
};
