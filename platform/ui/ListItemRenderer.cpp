/*
 * Turns one ListItem into the label, icon and accessory of a toggle button. setData passes on the
 * label and icon at once, while the accessory waits for draw, which picks it, colours it, reserves
 * its room, lets the base class lay out the rest and then places it. The loaders and the accessory
 * label are made on first need and kept for later items. A tap goes to the owning list as an
 * index.
 */
#include "ui/ListItemRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/ImageLoader.h"
#include "ui/List.h"
#include "ui/TextRenderer.h"
#include "ui/Toolkit.h"

namespace rt {

ListItemRenderer::ListItemRenderer() {
    setIsToggle(false);
}
ListItemRenderer::~ListItemRenderer() = default;

void ListItemRenderer::setData(std::optional<ListItem> item) {
    // Stored first because refreshIcon reads it; with no item the label becomes empty.
    _data = std::move(item);
    setLabel(_data ? _data->label : std::string());
    refreshIcon();
    invalidate(INVALIDATION_DATA);
}

void ListItemRenderer::setItemHasIcon(bool on) {
    if (_itemHasIcon == on) return;
    _itemHasIcon = on;
    if (!on && _iconLoader) {
        // The item's icon goes; an icon given to the renderer since stays.
        const auto& shown = _icons.defaultValue();
        if (shown && shown->object == _iconLoader) setDefaultIcon(nullptr);
        _iconLoader.reset();
    }
    // After switching on, this takes up the current item's icon; after switching off it returns at
    // once.
    refreshIcon();
}

void ListItemRenderer::setIconLoaderTextureScale(double scale) {
    _iconScale = scale;
    if (_iconLoader) _iconLoader->setTextureScale(scale);
}

void ListItemRenderer::setAccessoryLoaderTextureScale(double scale) {
    _accessoryScale = scale;
    if (_accessoryLoader) _accessoryLoader->setTextureScale(scale);
    // The picture's size decides how much room the label loses, so a new scale needs another draw.
    invalidate(INVALIDATION_DATA);
}

void ListItemRenderer::refreshIcon() {
    if (!_itemHasIcon) return;
    // An item's own icon stands in for the renderer's default icon; an item without one shows none.
    std::shared_ptr<Texture> icon = _data ? _data->icon : nullptr;
    if (!icon) {
        if (_iconLoader) setDefaultIcon(nullptr);
        _iconLoader.reset();
        return;
    }
    if (!_iconLoader) {
        _iconLoader = std::make_shared<ImageLoader>(icon, _iconScale);
        _iconLoader->setTouchable(false);
        setDefaultIcon(_iconLoader);
    }
    _iconLoader->setSource(icon);
}

std::shared_ptr<Texture> ListItemRenderer::accessoryPicture() const {
    if (!_data) return nullptr;
    if (_data->accessoryTexture) return _data->accessoryTexture;
    return _data->drillDown ? Toolkit::drillDownAccessoryTexture() : nullptr;
}

void ListItemRenderer::refreshAccessory() {
    std::shared_ptr<DisplayObject> next;
    if (_data && !_data->accessoryText.empty()) {
        if (!_accessoryLabel) {
            _accessoryLabel = Toolkit::createTextRenderer();
            _accessoryLabel->setStyleName(DEFAULT_CHILD_STYLE_NAME_ACCESSORY_LABEL);
            _accessoryLabel->setTouchable(false);
        }
        _accessoryLabel->setText(_data->accessoryText);
        next = _accessoryLabel;
    } else if (auto picture = accessoryPicture()) {
        if (!_accessoryLoader) {
            _accessoryLoader = std::make_shared<ImageLoader>(nullptr, _accessoryScale);
            _accessoryLoader->setTouchable(false);
        }
        _accessoryLoader->setSource(picture);
        next = _accessoryLoader;
    }
    // Same object as before: its text or picture was already updated above, so the child stays in
    // place.
    if (next == _accessory) return;
    if (_accessory && _accessory->parent() == this) removeChild(_accessory.get());
    _accessory = next;
    if (_accessory) addChild(_accessory);
}

// Styled and shown formats are kept apart so the row's colour never overwrites the styled one. Say
// the label is styled grey, size 20, on a white row: grey is stored and white is shown. On the
// next draw the label still has the white format, so grey stays stored. If a theme then sets red,
// size 24, that differs from the shown format and becomes the stored one.
void ListItemRenderer::matchAccessoryColour() {
    if (!_accessoryLabel || _accessory != _accessoryLabel) return;
    // A format other than the one last shown was given by a styling: that one is kept from now on.
    if (!_accessoryShownFormat || _accessoryLabel->textFormat() != *_accessoryShownFormat) {
        _accessoryStyledFormat = _accessoryLabel->textFormat();
    }
    TextFormat shown = *_accessoryStyledFormat;
    // Without a row format the styled colour shows again.
    if (const TextFormat* row = currentLabelFormat()) shown.color = row->color;
    _accessoryShownFormat = shown;
    _accessoryLabel->setTextFormat(shown);
}

void ListItemRenderer::draw() {
    refreshAccessory();
    matchAccessoryColour();
    double room = 0;
    Point size;
    if (_accessoryLabel && _accessory == _accessoryLabel) {
        size = _accessoryLabel->measureText(std::numeric_limits<double>::infinity());
        _accessoryLabel->setSize(size.x, size.y);
    } else if (_accessory) {
        size = {_accessory->width(), _accessory->height()};
    }
    // An infinite gap counts as 0 here, or the reserved room would be infinite too.
    if (_accessory) room = size.x + (std::isinf(gap()) ? 0 : gap());
    // Must come before the base draw; without an accessory, 0 clears the room kept for an earlier
    // item.
    reserveRightRoom(room);
    ToggleButton::draw();
    if (!_accessory) return;
    // With width 300, right padding 10 and an accessory 40 wide, x is 250.
    double x = actualWidth() - padding().right - size.x;
    double y = (actualHeight() - size.y) / 2;
    // In a row too narrow for the accessory, x stops at the left padding and the overflow goes
    // right.
    _accessory->setPosition(std::max(padding().left, x), y);
    if (auto* control = dynamic_cast<Control*>(_accessory.get())) control->validate();
}

void ListItemRenderer::onTap() {
    // The base onTap is not called, so the tap itself changes no selected state; without an owner
    // nothing happens.
    if (_owner && _owner->isSelectable()) _owner->setSelectedIndex(_index);
}

void ListItemRenderer::dispose() {
    if (isDisposed()) return;
    // Whichever accessory is not on the renderer now is disposed with it.
    if (_accessoryLabel && _accessoryLabel != _accessory) _accessoryLabel->dispose();
    if (_accessoryLoader && _accessoryLoader != _accessory) _accessoryLoader->dispose();
    ToggleButton::dispose();
}

}  // namespace rt
