#pragma once
// A vertical list of items, each shown by an item renderer (ListItemRenderer unless a factory makes
// another), stretched to the view's width, with a gap between them; it scrolls as a scroll
// container. Tapping an item selects it when the list is selectable; every change of the selection
// dispatches "change".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/ListItem.h"
#include "ui/ScrollContainer.h"

namespace rt {

class ListItemRenderer;

class List : public ScrollContainer {
public:
    using KindSelf = List;
    using KindBase = ScrollContainer;
    using ItemRendererFactory = std::function<std::shared_ptr<ListItemRenderer>()>;

    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_ITEM_RENDERER = "rt-list-item-renderer";

    List();
    ~List() override;

    const std::vector<ListItem>& dataProvider() const { return _items; }
    // Replaces the items; the selection is cleared.
    void setDataProvider(std::vector<ListItem> items);

    // -1: none. An index outside the items clears the selection.
    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);
    const ListItem* selectedItem() const;
    bool isSelectable() const { return _selectable; }
    void setIsSelectable(bool on);

    double gap() const { return _gap; }
    void setGap(double v);
    // Where items that do not fill the view sit.
    enum class VerticalAlign { Top, Middle, Bottom };
    VerticalAlign verticalAlign() const { return _vAlign; }
    void setVerticalAlign(VerticalAlign a);

    // Before the items are set (renderers made earlier stay).
    void setItemRendererFactory(ItemRendererFactory factory);
    void setCustomItemRendererStyleName(const std::string& name);

    // The renderers, one per item, in order (made at validation).
    size_t numItemRenderers() const { return _renderers.size(); }
    ListItemRenderer* itemRendererAt(size_t index) const;

protected:
    void draw() override;
    Point measureContent() override;
    void layoutContent(double viewWidth, double viewHeight) override;

private:
    void rebuildRenderers();
    void refreshSelection();

    std::vector<ListItem> _items;
    std::vector<std::shared_ptr<ListItemRenderer>> _renderers;
    int _selectedIndex = -1;
    bool _selectable = true;
    double _gap = 0;
    VerticalAlign _vAlign = VerticalAlign::Top;
    bool _itemsChanged = false;
    ItemRendererFactory _factory;
    std::string _rendererStyleName = DEFAULT_CHILD_STYLE_NAME_ITEM_RENDERER;
};

}  // namespace rt
