/*
 * Builds one toggle button per item and lets a toggle group decide which of them is selected.
 * Taps, arrow keys and setSelectedIndex all go through the group; its change event comes back to
 * onGroupChange, which copies the index and dispatches the bar's own change. Replacing the items
 * rebuilds all tabs at once, with the group's listener detached meanwhile. Drawing gives each tab
 * an equal share of the width.
 */
#include "ui/TabBar.h"

#include <algorithm>

#include "display/Image.h"
#include "display/Keyboard.h"
#include "display/KeyboardEvent.h"
#include "display/Stage.h"
#include "ui/ToggleButton.h"
#include "ui/ToggleGroup.h"
#include "ui/UiEvents.h"

namespace rt {

TabBar::TabBar() : _group(std::make_shared<ToggleGroup>()) {
    _group->addEventListener(UiEvents::CHANGE, this, &TabBar::onGroupChange);
    addEventListener(Events::KEY_DOWN, this, &TabBar::onKey);
}

TabBar::~TabBar() {
    // The group is held by a shared pointer and could outlive the bar, so it must not keep a
    // handler that points here.
    _group->removeEventListenersOf(this);
}

void TabBar::setDataProvider(std::vector<ListItem> items) {
    _items = std::move(items);
    _itemsChanged = true;
    // The tabs are made now, so the selection can be asked for and set before the first layout.
    rebuildTabs();
    invalidate(INVALIDATION_DATA);
}

void TabBar::setSelectedIndex(int index) {
    // Out-of-range requests are ignored, which onKey relies on: with three tabs, Right on index 2
    // asks for 3 and nothing happens.
    if (index < 0 || index >= static_cast<int>(_tabs.size())) return;
    _group->setSelectedIndex(index);
}

const ListItem* TabBar::selectedItem() const {
    // The pointer leads into _items and holds only until the next setDataProvider.
    return _selectedIndex >= 0 ? &_items[static_cast<size_t>(_selectedIndex)] : nullptr;
}

void TabBar::setGap(double v) {
    _gap = v;
    invalidate(INVALIDATION_LAYOUT);
}

void TabBar::setTabFactory(TabFactory factory) {
    _factory = std::move(factory);
}

void TabBar::setCustomTabStyleName(const std::string& name) {
    _tabStyleName = name;
}

ToggleButton* TabBar::tabAt(size_t index) const {
    return index < _tabs.size() ? _tabs[index].get() : nullptr;
}

void TabBar::setIsEnabled(bool on) {
    Control::setIsEnabled(on);
    for (auto& t : _tabs) t->setIsEnabled(on);
}

void TabBar::rebuildTabs() {
    _itemsChanged = false;
    int before = _selectedIndex;
    // Emptying and refilling the group can change its selection several times. Without the
    // listener none of these steps reaches onGroupChange, and the outcome is compared once at the
    // end.
    _group->removeEventListenersOf(this);
    _group->removeAllItems();
    for (auto& t : _tabs) t->removeFromParent(true);
    _tabs.clear();
    _selectedIndex = -1;
    for (const auto& item : _items) {
        auto tab = _factory ? _factory() : nullptr;
        // Covers both a missing factory and one that returns null.
        if (!tab) tab = std::make_shared<ToggleButton>();
        tab->setStyleName(_tabStyleName);
        tab->setLabel(item.label);
        if (item.icon) {
            auto icon = std::make_shared<Image>(item.icon);
            icon->setTouchable(false);
            tab->setDefaultIcon(icon);
        }
        // The bar's setIsEnabled reaches only the tabs that exist at that moment, so new ones take
        // over the state here.
        tab->setIsEnabled(isEnabled());
        _tabs.push_back(tab);
        addChild(tab);
        _group->addItem(tab);
    }
    _selectedIndex = _group->selectedIndex();
    _group->addEventListener(UiEvents::CHANGE, this, &TabBar::onGroupChange);
    // Going from index 2 to 0 dispatches one change; a rebuild that ends on the same index
    // dispatches none, even though the items are new.
    if (_selectedIndex != before) dispatchEventWith(UiEvents::CHANGE);
}

void TabBar::onGroupChange(Event&) {
    int index = _group->selectedIndex();
    if (index == _selectedIndex) return;
    // Stored before dispatching, so that listeners already read the new selection.
    _selectedIndex = index;
    if (Stage* s = stage()) s->setFocus(this);
    dispatchEventWith(UiEvents::CHANGE);
}

void TabBar::onKey(KeyboardEvent& e) {
    if (!isEnabled() || _tabs.empty()) return;
    if (e.keyCode() == Keyboard::LEFT && _selectedIndex > 0) setSelectedIndex(_selectedIndex - 1);
    if (e.keyCode() == Keyboard::RIGHT) setSelectedIndex(_selectedIndex + 1);
}

void TabBar::draw() {
    if (_itemsChanged) rebuildTabs();
    double tabW = 0, tabH = 0;
    for (auto& t : _tabs) {
        // Drops the share set by the previous draw; otherwise that share would be measured instead
        // of the tab's natural size.
        t->setSize(NaN, NaN);
        tabW = std::max(tabW, t->width());
        tabH = std::max(tabH, t->height());
    }
    double n = static_cast<double>(_tabs.size());
    // The widest tab sets the width for all: three tabs of at most 50 with a gap of 10 ask for
    // 170.
    setSizeInternal(n > 0 ? tabW * n + _gap * (n - 1) : 0, tabH);
    if (_tabs.empty()) return;
    // If the bar is 200 wide instead, each tab gets (200 - 20) / 3 = 60 and they start at 0, 70
    // and 140. Gaps wider than the bar give a share of 0, not a negative one.
    double share = std::max(0.0, (actualWidth() - _gap * (n - 1)) / n);
    double x = 0;
    for (auto& t : _tabs) {
        t->setSize(share, actualHeight());
        t->setPosition(x, 0);
        t->validate();
        x += share + _gap;
    }
}

}  // namespace rt
