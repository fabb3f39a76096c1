/*
 * Turns groups of data into one flat column of renderers. New data or a changed style name only
 * sets _changed; the next draw() then discards the old renderers and builds new ones before the
 * base class draws. _ordered drives measuring and stacking, while the item, header and footer
 * vectors serve lookups and selection. The selection is kept as a pair of indexes into _groups and
 * copied onto the item renderers whenever it changes or they are rebuilt.
 */
#include "ui/GroupedList.h"

#include <algorithm>

#include "ui/GroupedListHeaderOrFooterRenderer.h"
#include "ui/GroupedListItemRenderer.h"
#include "ui/UiEvents.h"

namespace rt {

GroupedList::GroupedList() = default;
GroupedList::~GroupedList() = default;

void GroupedList::setDataProvider(std::vector<ListGroup> groups) {
    _groups = std::move(groups);
    _changed = true;
    invalidate(INVALIDATION_DATA);
    // Done after the groups are replaced, so a listener for the change already sees the new data;
    // nothing is dispatched if nothing was selected.
    setSelectedLocation(-1, -1);
}

void GroupedList::setSelectedLocation(int groupIndex, int itemIndex) {
    bool valid = groupIndex >= 0 && groupIndex < static_cast<int>(_groups.size()) && itemIndex >= 0 &&
                 itemIndex < static_cast<int>(_groups[static_cast<size_t>(groupIndex)].children.size());
    // One bad index clears both, so the pair is either a real item or -1, -1; selectedItem()
    // relies on this when it tests the group alone.
    if (!valid) groupIndex = itemIndex = -1;
    if (groupIndex == _selectedGroup && itemIndex == _selectedItem) return;
    _selectedGroup = groupIndex;
    _selectedItem = itemIndex;
    // The renderers are brought in line before the event goes out, so listeners find them matching
    // the new selection.
    refreshSelection();
    invalidate(INVALIDATION_SELECTED);
    dispatchEventWith(UiEvents::CHANGE);
}

const ListItem* GroupedList::selectedItem() const {
    if (_selectedGroup < 0) return nullptr;
    // Points into _groups, so the result must not be kept past a call to setDataProvider().
    return &_groups[static_cast<size_t>(_selectedGroup)].children[static_cast<size_t>(_selectedItem)];
}

void GroupedList::setIsSelectable(bool on) {
    _selectable = on;
    if (!on) setSelectedLocation(-1, -1);
}

void GroupedList::setGap(double v) {
    _gap = v;
    invalidate(INVALIDATION_LAYOUT);
}

namespace {
void replaceStyleName(std::string& field, const std::string& name, bool& changed) {
    if (field == name) return;
    field = name;
    // Only ever raised here, so an unchanged name cannot cancel a rebuild that is already pending.
    changed = true;
}
}  // namespace

void GroupedList::setCustomItemRendererStyleName(const std::string& name) {
    replaceStyleName(_itemStyle, name, _changed);
    invalidate(INVALIDATION_STYLES);
}
void GroupedList::setCustomFirstItemRendererStyleName(const std::string& name) {
    replaceStyleName(_firstStyle, name, _changed);
    invalidate(INVALIDATION_STYLES);
}
void GroupedList::setCustomLastItemRendererStyleName(const std::string& name) {
    replaceStyleName(_lastStyle, name, _changed);
    invalidate(INVALIDATION_STYLES);
}
void GroupedList::setCustomSingleItemRendererStyleName(const std::string& name) {
    replaceStyleName(_singleStyle, name, _changed);
    invalidate(INVALIDATION_STYLES);
}
void GroupedList::setCustomHeaderRendererStyleName(const std::string& name) {
    replaceStyleName(_headerStyle, name, _changed);
    invalidate(INVALIDATION_STYLES);
}
void GroupedList::setCustomFooterRendererStyleName(const std::string& name) {
    replaceStyleName(_footerStyle, name, _changed);
    invalidate(INVALIDATION_STYLES);
}

GroupedListItemRenderer* GroupedList::itemRendererAt(int groupIndex, int itemIndex) const {
    // Searches the renderers of the last rebuild; new data shows up here only after validation.
    for (const auto& r : _items) {
        if (r->groupIndex() == groupIndex && r->itemIndex() == itemIndex) return r.get();
    }
    return nullptr;
}

GroupedListHeaderOrFooterRenderer* GroupedList::headerRendererAt(int groupIndex) const {
    for (const auto& r : _headers) {
        if (r->groupIndex() == groupIndex) return r.get();
    }
    return nullptr;
}

GroupedListHeaderOrFooterRenderer* GroupedList::footerRendererAt(int groupIndex) const {
    for (const auto& r : _footers) {
        if (r->groupIndex() == groupIndex) return r.get();
    }
    return nullptr;
}

std::string GroupedList::itemStyleName(size_t index, size_t count) const {
    const std::string* chosen = nullptr;
    // Tested before the first-item case because an only item also has index 0. With three items,
    // index 0 is first, 2 is last (2 + 1 == 3), and 1 takes the general item style.
    if (count == 1)
        chosen = &_singleStyle;
    else if (index == 0)
        chosen = &_firstStyle;
    else if (index + 1 == count)
        chosen = &_lastStyle;
    return chosen && !chosen->empty() ? *chosen : _itemStyle;
}

void GroupedList::draw() {
    // Rebuilding must come first, or the base class would draw with renderers of the old data.
    if (_changed) rebuildRenderers();
    ScrollContainer::draw();
}

void GroupedList::rebuildRenderers() {
    _changed = false;
    // The renderers leave the display list before the vectors let go of them.
    for (auto& r : _ordered) r->removeFromParent(true);
    _ordered.clear();
    _items.clear();
    _headers.clear();
    _footers.clear();
    auto addHeaderOrFooter = [this](const ListItem& data, int group, const std::string& style, auto& into) {
        auto r = std::make_shared<GroupedListHeaderOrFooterRenderer>();
        r->setStyleName(style);
        r->setGroupIndex(group);
        r->setData(data);
        into.push_back(r);
        _ordered.push_back(r);
        addContent(r);
    };
    for (size_t g = 0; g < _groups.size(); ++g) {
        const ListGroup& group = _groups[g];
        const int gi = static_cast<int>(g);
        // A group without a header adds no entry, so a position in _headers is not a group index;
        // headerRendererAt() therefore compares the stored group index. Footers work the same way.
        if (group.header) addHeaderOrFooter(*group.header, gi, _headerStyle, _headers);
        for (size_t i = 0; i < group.children.size(); ++i) {
            auto r = std::make_shared<GroupedListItemRenderer>();
            r->setStyleName(itemStyleName(i, group.children.size()));
            r->setGroupedOwner(this);
            r->setLocation(gi, static_cast<int>(i));
            r->setData(group.children[i]);
            _items.push_back(r);
            _ordered.push_back(r);
            addContent(r);
        }
        if (group.footer) addHeaderOrFooter(*group.footer, gi, _footerStyle, _footers);
    }
    // New renderers must be given the current selection, which may have been set before they
    // existed.
    refreshSelection();
}

void GroupedList::refreshSelection() {
    // With nothing selected the pair is -1, -1, which matches no renderer, so all are deselected.
    for (auto& r : _items)
        r->setIsSelected(r->groupIndex() == _selectedGroup && r->itemIndex() == _selectedItem);
}

Point GroupedList::measureContent() {
    double w = 0, h = 0;
    for (size_t i = 0; i < _ordered.size(); ++i) {
        w = std::max(w, _ordered[i]->width());
        // The gap counts only between renderers: heights 40, 50 and 40 with a gap of 10 give 150.
        h += _ordered[i]->height() + (i > 0 ? _gap : 0);
    }
    return {w, h};
}

void GroupedList::layoutContent(double viewWidth, double) {
    double y = 0;
    for (auto& r : _ordered) {
        // The width is set before the height is read below, because a renderer's measured height
        // may depend on it. Heights 40, 50 and 40 with a gap of 10 land at 0, 50 and 110.
        r->setWidth(viewWidth);
        r->setPosition(0, y);
        y += r->height() + _gap;
    }
}

}  // namespace rt
