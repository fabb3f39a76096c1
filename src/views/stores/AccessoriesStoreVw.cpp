/*
 * Fills a grid with one cell per catalogue entry and turns a finished tap on a cell into a
 * purchase signal. The constructor builds the frame, the item area and the cells, then placeCells
 * positions them once all are present. Each cell calls back into onItemTapped, which checks the
 * phase and the balance before it sends the name and cost. The view listens to nothing on the
 * return button, which is public for its opener.
 */
#include "views/stores/AccessoriesStoreVw.h"

#include <algorithm>

#include "app/Constants.h"
#include "display/Button.h"
#include "display/Quad.h"
#include "display/TextField.h"
#include "display/TouchEvent.h"
#include "models/MainModel.h"
#include "signals/NewGameProxySignals.h"
#include "utils/ElementsInfo.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/LayoutScale.h"
#include "utils/MainElementsInfo.h"
#include "views/stores/AccessoriesStoreItem.h"
#include "views/stores/OverlayFrame.h"

// The order here is the order in the grid, left to right and then down. The id doubles as texture
// name and as the name sent in the signal.
const std::vector<std::pair<std::string, double>>& AccessoriesStoreVw::catalogue() {
    static const std::vector<std::pair<std::string, double>> items = {
        {"cola", 0},        {"beer", 100},          {"cigar", 200},        {"cigarette_pack", 200},
        {"coffee", 200},    {"tea", 600},           {"hookah_blue", 1000}, {"mint_juice", 1000},
        {"orange_juice", 1000}, {"pipe", 1000},     {"martini", 1500},     {"wine", 1500},
        {"hookah_green", 2000}, {"champagne", 2000}};
    return items;
}

AccessoriesStoreVw::AccessoriesStoreVw() {
    setName(CLASS_NAME);
    const auto scale = LayoutScale::current();
    const auto& elements = ElementsInfo::getInstance();
    const auto& fonts = Fonts::getInstance();

    OverlayFrame::addBackground(*this);
    returnBtn = OverlayFrame::addReturnButton(*this);
    const rt::Point title = elements.place("AccessoriesStore/title");
    _title = OverlayFrame::addTitle(*this, TITLE, 35 * scale.widthRatio(), false, title.x, title.y);

    const rt::Point areaAt = elements.place("AccessoriesStore/itemsContainer");
    const rt::Point areaSize = elements.size("AccessoriesStore/itemsContainer");
    _itemArea = std::make_shared<rt::Sprite>();
    _itemArea->setName("itemsContainer");
    _itemArea->setPosition(areaAt.x, areaAt.y);
    _itemArea->addChild(std::make_shared<rt::Quad>(areaSize.x, areaSize.y, fonts.colorBlack));
    addChild(_itemArea);

    for (const auto& [id, cost] : catalogue()) {
        // The handler captures the bare this pointer, so a cell must not receive touches after the
        // view is gone.
        auto item = std::make_shared<AccessoriesStoreItem>(
            id, cost, [this](AccessoriesStoreItem& tapped, rt::Event& event) { onItemTapped(tapped, event); });
        _itemArea->addChild(item);
        _items.push_back(item);
    }
    placeCells(elements.accessoriesGridStep(scale), areaSize);
}

// Row count is rounded up: 14 items in 4 columns give (14 + 3) / 4 = 4 rows, the last holding two.
// The first cell's size stands for all of them, so it is read before any scaling.
void AccessoriesStoreVw::placeCells(const rt::Point& step, const rt::Point& areaSize) {
    if (_items.empty()) return;
    const int rows = static_cast<int>((_items.size() + COLUMNS - 1) / COLUMNS);
    const double cellW = _items.front()->width();
    const double cellH = _items.front()->height();
    // The grid's far edges: the last column's and the last row's cell ends.
    const double gridW = (COLUMNS - 1) * step.x + cellW;
    // The last row adds its cell height, not another step. With 4 rows, a step of 150 and cells
    // 140 high, the grid is 3 * 150 + 140 = 590 high; an area of 472 then gives a fit of 0.8.
    const double gridH = (rows - 1) * step.y + cellH;
    double fit = 1;
    if (gridW > areaSize.x && gridW > 0) fit = std::min(fit, areaSize.x / gridW);
    if (gridH > areaSize.y && gridH > 0) fit = std::min(fit, areaSize.y / gridH);
    for (size_t k = 0; k < _items.size(); ++k) {
        const int column = static_cast<int>(k % COLUMNS);
        const int row = static_cast<int>(k / COLUMNS);
        // Steps and cells shrink by the same factor, so the gaps keep their proportion. The
        // smaller of the two fits wins, and fit never rises above 1.
        _items[k]->setPosition(column * step.x * fit, row * step.y * fit);
        if (fit < 1) _items[k]->setScale(fit);
    }
}

AccessoriesStoreVw::~AccessoriesStoreVw() = default;

void AccessoriesStoreVw::onItemTapped(AccessoriesStoreItem& item, rt::Event& event) {
    auto* touch = dynamic_cast<rt::TouchEvent*>(&event);
    // Only the end of a touch on this cell counts, so one tap sends at most one signal.
    if (!touch || !touch->getTouch(&item, rt::TouchPhase::Ended)) return;
    auto user = MainModel::getInstance().userInfo;
    const double balance = user ? user->chips : 0;
    // Without a user the balance counts as 0. The comparison is strict: 100 chips do not buy the
    // beer at 100, and an item at 0 needs a balance above 0.
    if (!(balance > item.getItemCost())) return;
    NewGameProxySignals::getInstance().sendAccessoryPurchaseSignal(item.getItemName(), item.getItemCost());
}

void AccessoriesStoreVw::cleanUp() {
    if (returnBtn) returnBtn->dispose();
}
