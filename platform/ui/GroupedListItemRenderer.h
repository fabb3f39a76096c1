#pragma once
// The item renderer of a grouped list: a list item renderer that knows its group and its place in
// it, and selects that location of its list when tapped.
#include "ui/ListItemRenderer.h"

namespace rt {

class GroupedList;

class GroupedListItemRenderer : public ListItemRenderer {
public:
    using KindSelf = GroupedListItemRenderer;
    using KindBase = ListItemRenderer;

    GroupedListItemRenderer();
    ~GroupedListItemRenderer() override;

    int groupIndex() const { return _groupIndex; }
    int itemIndex() const { return _itemIndex; }
    void setLocation(int groupIndex, int itemIndex);
    GroupedList* groupedOwner() const { return _groupedOwner; }
    void setGroupedOwner(GroupedList* list) { _groupedOwner = list; }

protected:
    void onTap() override;

private:
    int _groupIndex = -1;
    int _itemIndex = -1;
    GroupedList* _groupedOwner = nullptr;
};

}  // namespace rt
