#pragma once
// The default item renderer of a list: a toggle button that shows its item's label and icon and is
// selected while its item is the list's selection. A tap selects the item (it does not deselect).
#include <optional>

#include "ui/ListItem.h"
#include "ui/ToggleButton.h"

namespace rt {

class List;

class ListItemRenderer : public ToggleButton {
public:
    using KindSelf = ListItemRenderer;
    using KindBase = ToggleButton;

    ListItemRenderer();
    ~ListItemRenderer() override;

    const std::optional<ListItem>& data() const { return _data; }
    void setData(std::optional<ListItem> item);
    int index() const { return _index; }
    void setIndex(int index) { _index = index; }
    List* owner() const { return _owner; }
    void setOwner(List* list) { _owner = list; }

protected:
    void onTap() override;

private:
    std::optional<ListItem> _data;
    int _index = -1;
    List* _owner = nullptr;
};

}  // namespace rt
