/*
 * Remembers a row's group and item index and, on a tap, selects that pair in the owning grouped
 * list, if there is one and it is selectable.
 */
#include "ui/GroupedListItemRenderer.h"

#include "ui/GroupedList.h"

namespace rt {

GroupedListItemRenderer::GroupedListItemRenderer() = default;
GroupedListItemRenderer::~GroupedListItemRenderer() = default;

void GroupedListItemRenderer::setLocation(int groupIndex, int itemIndex) {
    _groupIndex = groupIndex;
    _itemIndex = itemIndex;
}

void GroupedListItemRenderer::onTap() {
    if (_groupedOwner && _groupedOwner->isSelectable())
        _groupedOwner->setSelectedLocation(_groupIndex, _itemIndex);
}

}  // namespace rt
