/*
 * Makes one button per item and lays them out in a line, all equally large across it. The setters
 * store values and draw() does the work: it recreates the buttons when the items have changed,
 * then measures and places them. A tap goes from a button's listener, through the index it
 * captured, to the item's action, and then out as the group's own event.
 */
#include "ui/ButtonGroup.h"

#include <algorithm>

#include "ui/UiButton.h"
#include "ui/UiEvents.h"

namespace rt {

ButtonGroup::ButtonGroup() = default;
ButtonGroup::~ButtonGroup() = default;

void ButtonGroup::setDataProvider(std::vector<ButtonGroupItem> items) {
    _items = std::move(items);
    _itemsChanged = true;
    invalidate(INVALIDATION_DATA);
}

void ButtonGroup::setDirection(Direction d) {
    _direction = d;
    invalidate(INVALIDATION_LAYOUT);
}

void ButtonGroup::setGap(double v) {
    _gap = v;
    invalidate(INVALIDATION_LAYOUT);
}

void ButtonGroup::setButtonFactory(ButtonFactory factory) {
    _factory = std::move(factory);
}

void ButtonGroup::setCustomButtonStyleName(const std::string& name) {
    _buttonStyleName = name;
}

UiButton* ButtonGroup::buttonAt(size_t index) const {
    return index < _buttons.size() ? _buttons[index].get() : nullptr;
}

void ButtonGroup::setIsEnabled(bool on) {
    Control::setIsEnabled(on);
    invalidate(INVALIDATION_DATA);
}

// The captured index ties a button to its item, so the whole row is rebuilt in item order. An
// unset factory, or one that returns null, gives a plain UiButton.
void ButtonGroup::rebuildButtons() {
    _itemsChanged = false;
    for (auto& b : _buttons) b->removeFromParent(true);
    _buttons.clear();
    for (size_t i = 0; i < _items.size(); ++i) {
        auto button = _factory ? _factory() : nullptr;
        if (!button) button = std::make_shared<UiButton>();
        button->setStyleName(_buttonStyleName);
        button->setLabel(_items[i].label);
        button->addEventListener(
            UiEvents::TRIGGERED, [this, i](Event&) { onButtonTriggered(i); }, this);
        _buttons.push_back(button);
        addChild(button);
    }
}

void ButtonGroup::onButtonTriggered(size_t index) {
    // After setDataProvider the old buttons stay until the next draw, so a tap can carry an index
    // past the end of a shorter list.
    if (index >= _items.size()) return;
    auto self = weak_from_this().lock();  // the item's action may let go of the group
    _lastTriggered = static_cast<int>(index);
    // Copied: the action may replace the items.
    auto action = _items[index].triggered;
    if (action) action();
    // Sent even when the action has replaced the items; the index belongs to the list as it was
    // before the action ran.
    dispatchEventWith(UiEvents::TRIGGERED, false, static_cast<int>(index));
}

void ButtonGroup::draw() {
    if (_itemsChanged) rebuildButtons();
    for (size_t i = 0; i < _buttons.size(); ++i)
        _buttons[i]->setIsEnabled(isEnabled() && _items[i].isEnabled);
    const bool vertical = _direction == Direction::Vertical;
    // Buttons measure at their own size first, then all take the longest one's across the group.
    double across = 0, along = 0;
    for (size_t i = 0; i < _buttons.size(); ++i) {
        auto& b = _buttons[i];
        if (vertical) {
            // NaN drops the width set by the last draw, which would otherwise be measured again
            // and keep the group from shrinking. Three heights of 40 with a gap of 10 make along
            // 40 + 50 + 50 = 140.
            b->setWidth(NaN);
            across = std::max(across, b->width());
            along += b->height() + (i > 0 ? _gap : 0);
        } else {
            b->setHeight(NaN);
            across = std::max(across, b->height());
            along += b->width() + (i > 0 ? _gap : 0);
        }
    }
    if (vertical) {
        setSizeInternal(across, along);
    } else {
        setSizeInternal(along, across);
    }
    double pos = 0;
    double fill = vertical ? actualWidth() : actualHeight();
    for (auto& b : _buttons) {
        if (vertical) {
            b->setWidth(fill);
            b->setPosition(0, pos);
            pos += b->height() + _gap;
        } else {
            b->setHeight(fill);
            b->setPosition(pos, 0);
            pos += b->width() + _gap;
        }
        b->validate();
    }
}

}  // namespace rt
