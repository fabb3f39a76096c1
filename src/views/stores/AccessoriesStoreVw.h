#pragma once
// The accessories store over the table: fourteen table decorations with their prices in a grid of
// four columns. A finished tap on an item the balance is strictly greater than sends the accessory
// choice; the table closes the store, puts the item on the table and has the service charge it.
// The store itself charges nothing and remembers nothing between openings.
//
// The grid keeps inside its item area on every screen: where the rows, stepped by the width ratio,
// would run past the area's height, the whole grid is drawn smaller.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display/Point.h"
#include "display/Sprite.h"

namespace rt {
class Button;
class Event;
class Quad;
class TextField;
}  // namespace rt

class AccessoriesStoreItem;

class AccessoriesStoreVw : public rt::Sprite {
public:
    static inline const std::string CLASS_NAME = "AccessoriesStoreVw";
    static inline const std::string TITLE = "Buy Accessories";
    static constexpr int COLUMNS = 4;

    static const std::vector<std::pair<std::string, double>>& catalogue();

    AccessoriesStoreVw();
    ~AccessoriesStoreVw() override;

    void cleanUp();

    const std::vector<std::shared_ptr<AccessoriesStoreItem>>& items() const { return _items; }
    const std::shared_ptr<rt::Sprite>& itemArea() const { return _itemArea; }

    std::shared_ptr<rt::Button> returnBtn;

private:
    void onItemTapped(AccessoriesStoreItem& item, rt::Event& event);
    // Four columns and as many rows as needed, stepped as the layout says and drawn smaller where
    // the grid would run past the item area.
    void placeCells(const rt::Point& step, const rt::Point& areaSize);

    std::shared_ptr<rt::TextField> _title;
    std::shared_ptr<rt::Sprite> _itemArea;
    std::vector<std::shared_ptr<AccessoriesStoreItem>> _items;
};
