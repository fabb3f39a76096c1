/*
 * Listens to the "change" event of each button and turns it into one selection for the group.
 * Changes made by a button arrive in onItemChange(), those made by code in setSelectedItem(), and
 * both end in the same update. While the group itself sets buttons, _updating makes it ignore the
 * events it causes. _selected is a raw pointer that is compared against the live buttons before it
 * is used.
 */
#include "ui/ToggleGroup.h"

#include <algorithm>

#include "ui/ToggleButton.h"
#include "ui/UiEvents.h"

namespace rt {

ToggleGroup::ToggleGroup() = default;

ToggleGroup::~ToggleGroup() {
    // Buttons may outlive the group, so their listeners pointing at it have to go.
    for (auto& weak : _items) {
        if (auto item = weak.lock()) item->removeEventListenersOf(this);
    }
}

void ToggleGroup::prune() {
    std::erase_if(_items, [](const std::weak_ptr<ToggleButton>& w) { return w.expired(); });
    // Only addresses are compared here, so a _selected whose button is gone is never dereferenced.
    bool selectedAlive = std::any_of(_items.begin(), _items.end(),
                                     [this](const auto& w) { return w.lock().get() == _selected; });
    if (!selectedAlive) _selected = nullptr;
}

void ToggleGroup::addItem(const std::shared_ptr<ToggleButton>& item) {
    if (!item) return;
    prune();
    for (auto& w : _items) {
        // Adding a button twice would register the listener twice.
        if (w.lock() == item) return;
    }
    _items.push_back(item);
    item->addEventListener(UiEvents::CHANGE, this, &ToggleGroup::onItemChange);
    // The existing selection wins over a newcomer that arrives selected, and the flag keeps that
    // deselection from being handled as a user's change.
    if (item->isSelected() && _selected) {
        _updating = true;
        item->setIsSelected(false);
        _updating = false;
    } else if (item->isSelected()) {
        setSelectedItem(item.get());
    } else if (_required && !_selected) {
        setSelectedItem(item.get());
    }
}

void ToggleGroup::removeItem(ToggleButton* item) {
    auto it =
        std::find_if(_items.begin(), _items.end(), [item](const auto& w) { return w.lock().get() == item; });
    if (it == _items.end()) return;
    item->removeEventListenersOf(this);
    _items.erase(it);
    if (_selected != item) return;
    _selected = nullptr;
    // Drops dead buttons first, so that the check below counts live ones only.
    prune();
    if (_required && !_items.empty()) {
        // This dispatches the group's "change" itself, so each branch reports the removal once.
        setSelectedIndex(0);
    } else {
        dispatchEventWith(UiEvents::CHANGE);
    }
}

void ToggleGroup::removeAllItems() {
    for (auto& w : _items) {
        if (auto item = w.lock()) item->removeEventListenersOf(this);
    }
    _items.clear();
    bool had = _selected != nullptr;
    _selected = nullptr;
    if (had) dispatchEventWith(UiEvents::CHANGE);
}

size_t ToggleGroup::numItems() const {
    return static_cast<size_t>(
        std::count_if(_items.begin(), _items.end(), [](const auto& w) { return !w.expired(); }));
}

ToggleButton* ToggleGroup::itemAt(size_t index) const {
    size_t n = 0;
    for (const auto& w : _items) {
        auto item = w.lock();
        if (!item) continue;
        // Only live buttons count: with a dead one followed by A and B, index 0 gives A.
        if (n++ == index) return item.get();
    }
    return nullptr;
}

int ToggleGroup::selectedIndex() const {
    int n = 0;
    for (const auto& w : _items) {
        auto item = w.lock();
        if (!item) continue;
        if (item.get() == _selected) return n;
        ++n;
    }
    return -1;
}

void ToggleGroup::setSelectedIndex(int index) {
    setSelectedItem(index >= 0 ? itemAt(static_cast<size_t>(index)) : nullptr);
}

ToggleButton* ToggleGroup::selectedItem() const {
    // Going through selectedIndex() ensures that the pointer returned belongs to a live button.
    return selectedIndex() >= 0 ? _selected : nullptr;
}

void ToggleGroup::setSelectedItem(ToggleButton* item) {
    prune();
    // A required selection cannot be cleared while there are buttons to select.
    if (!item && _required && !_items.empty()) return;
    if (item &&
        std::none_of(_items.begin(), _items.end(), [item](const auto& w) { return w.lock().get() == item; }))
        return;
    if (item == _selected) {
        // A tap that took the selection off the selected item puts it back.
        if (item && !item->isSelected()) {
            _updating = true;
            item->setIsSelected(true);
            _updating = false;
        }
        return;
    }
    // Set before the buttons change, so that their listeners already see the new selection in the
    // group.
    _selected = item;
    _updating = true;
    auto items = _items;  // listeners of the buttons' "change" may change the group
    for (auto& w : items) {
        if (auto other = w.lock()) other->setIsSelected(other.get() == item);
    }
    _updating = false;
    dispatchEventWith(UiEvents::CHANGE);
}

void ToggleGroup::setIsSelectionRequired(bool on) {
    _required = on;
    // In an empty group this selects nothing, and the first button added becomes the selection.
    if (_required && !_selected) setSelectedIndex(0);
}

void ToggleGroup::onItemChange(Event& e) {
    if (_updating) return;
    auto* item = dynamic_cast<ToggleButton*>(e.target());
    if (!item) return;
    if (item->isSelected()) {
        setSelectedItem(item);
    } else if (item == _selected) {
        if (_required) {
            setSelectedItem(item);  // puts it back
        } else {
            _selected = nullptr;
            dispatchEventWith(UiEvents::CHANGE);
        }
    }
}

}  // namespace rt
