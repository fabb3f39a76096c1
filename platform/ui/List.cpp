/*
 * Keeps one renderer for each item and stacks them in a scroll container. New items only set a
 * flag; the next draw() rebuilds the renderers and then lets the container do its own drawing,
 * with measureContent() and layoutContent() supplying the stack's size and positions. Selection is
 * held as an index and copied to the renderers whenever either changes.
 */
#include "ui/List.h"

#include <algorithm>

#include "ui/ListItemRenderer.h"
#include "ui/UiEvents.h"

namespace rt {

List::List() = default;
List::~List() = default;

void List::setDataProvider(std::vector<ListItem> items) {
    _items = std::move(items);
    _itemsChanged = true;
    invalidate(INVALIDATION_DATA);
    // Cleared after the swap, so a change listener already reads the new items, while
    // itemRendererAt() gives the old renderers until the next draw().
    setSelectedIndex(-1);
}

void List::setSelectedIndex(int index) {
    if (index < 0 || index >= static_cast<int>(_items.size())) index = -1;
    if (index == _selectedIndex) return;
    _selectedIndex = index;
    // Renderers are updated before the event, so listeners find them in step with the index.
    refreshSelection();
    invalidate(INVALIDATION_SELECTED);
    dispatchEventWith(UiEvents::CHANGE);
}

const ListItem* List::selectedItem() const {
    // Points into the list's own items, so it must not be kept across setDataProvider().
    return _selectedIndex >= 0 ? &_items[static_cast<size_t>(_selectedIndex)] : nullptr;
}

void List::setIsSelectable(bool on) {
    _selectable = on;
    if (!on) setSelectedIndex(-1);
}

void List::setGap(double v) {
    _gap = v;
    invalidate(INVALIDATION_LAYOUT);
}

void List::setVerticalAlign(VerticalAlign a) {
    _vAlign = a;
    invalidate(INVALIDATION_LAYOUT);
}

void List::setItemRendererFactory(ItemRendererFactory factory) {
    _factory = std::move(factory);
}
void List::setCustomItemRendererStyleName(const std::string& name) {
    _rendererStyleName = name;
}

ListItemRenderer* List::itemRendererAt(size_t index) const {
    return index < _renderers.size() ? _renderers[index].get() : nullptr;
}

void List::draw() {
    // Must come first, so that the container works with the new renderers.
    if (_itemsChanged) rebuildRenderers();
    ScrollContainer::draw();
}

void List::rebuildRenderers() {
    _itemsChanged = false;
    for (auto& r : _renderers) r->removeFromParent(true);
    _renderers.clear();
    for (size_t i = 0; i < _items.size(); ++i) {
        auto renderer = _factory ? _factory() : nullptr;
        if (!renderer) renderer = std::make_shared<ListItemRenderer>();
        renderer->setStyleName(_rendererStyleName);
        renderer->setOwner(this);
        renderer->setIndex(static_cast<int>(i));
        renderer->setData(_items[i]);
        _renderers.push_back(renderer);
        addContent(renderer);
    }
    // Applies a selection made before these renderers existed.
    refreshSelection();
}

void List::refreshSelection() {
    for (size_t i = 0; i < _renderers.size(); ++i) {
        _renderers[i]->setIsSelected(static_cast<int>(i) == _selectedIndex);
    }
}

Point List::measureContent() {
    double w = 0, h = 0;
    for (size_t i = 0; i < _renderers.size(); ++i) {
        auto& r = _renderers[i];
        w = std::max(w, r->width());
        h += r->height() + (i > 0 ? _gap : 0);
    }
    return {w, h};
}

void List::layoutContent(double viewWidth, double viewHeight) {
    double total = 0;
    for (size_t i = 0; i < _renderers.size(); ++i) {
        // Width goes first because a renderer's height may depend on it.
        _renderers[i]->setWidth(viewWidth);
        total += _renderers[i]->height() + (i > 0 ? _gap : 0);
    }
    double y = 0;
    // Three rows of 30 with gaps of 10 total 110; in a view of 200 they start at 90 for bottom and
    // 45 for middle. A stack that fills the view or exceeds it starts at 0.
    if (total < viewHeight && _vAlign == VerticalAlign::Bottom) y = viewHeight - total;
    if (total < viewHeight && _vAlign == VerticalAlign::Middle) y = (viewHeight - total) / 2;
    for (auto& r : _renderers) {
        r->setPosition(0, y);
        y += r->height() + _gap;
    }
}

}  // namespace rt
