#pragma once
// A vertical list of groups: each group's header, its items and its footer, one after another,
// stretched to the view's width, with a gap between them; it scrolls as a scroll container. Items
// are shown by grouped-list item renderers; the first, last and only item of a group may carry
// style names of their own (an inset grouped list rounds its groups' corners that way). Headers and
// footers are shown by header-or-footer renderers. Tapping an item selects its location when the
// list is selectable; every change of the selection dispatches "change".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/ListGroup.h"
#include "ui/ScrollContainer.h"

namespace rt {

class GroupedListHeaderOrFooterRenderer;
class GroupedListItemRenderer;

class GroupedList : public ScrollContainer {
public:
    using KindSelf = GroupedList;
    using KindBase = ScrollContainer;

    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_ITEM_RENDERER = "rt-grouped-list-item-renderer";
    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_HEADER_RENDERER = "rt-grouped-list-header-renderer";
    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_FOOTER_RENDERER = "rt-grouped-list-footer-renderer";
    static constexpr const char* ALTERNATE_STYLE_NAME_INSET_GROUPED_LIST = "rt-inset-grouped-list";
    static constexpr const char* ALTERNATE_CHILD_STYLE_NAME_INSET_ITEM_RENDERER =
        "rt-grouped-list-inset-item-renderer";
    static constexpr const char* ALTERNATE_CHILD_STYLE_NAME_INSET_FIRST_ITEM_RENDERER =
        "rt-grouped-list-inset-first-item-renderer";
    static constexpr const char* ALTERNATE_CHILD_STYLE_NAME_INSET_LAST_ITEM_RENDERER =
        "rt-grouped-list-inset-last-item-renderer";
    static constexpr const char* ALTERNATE_CHILD_STYLE_NAME_INSET_SINGLE_ITEM_RENDERER =
        "rt-grouped-list-inset-single-item-renderer";
    static constexpr const char* ALTERNATE_CHILD_STYLE_NAME_INSET_HEADER_RENDERER =
        "rt-grouped-list-inset-header-renderer";
    static constexpr const char* ALTERNATE_CHILD_STYLE_NAME_INSET_FOOTER_RENDERER =
        "rt-grouped-list-inset-footer-renderer";

    GroupedList();
    ~GroupedList() override;

    const std::vector<ListGroup>& dataProvider() const { return _groups; }
    // Replaces the groups; the selection is cleared.
    void setDataProvider(std::vector<ListGroup> groups);

    // -1, -1: none. A location outside the groups clears the selection.
    int selectedGroupIndex() const { return _selectedGroup; }
    int selectedItemIndex() const { return _selectedItem; }
    void setSelectedLocation(int groupIndex, int itemIndex);
    const ListItem* selectedItem() const;
    bool isSelectable() const { return _selectable; }
    void setIsSelectable(bool on);
    double gap() const { return _gap; }
    void setGap(double v);

    // Style names of the renderers (an empty first, last or single name: the item renderers' own).
    void setCustomItemRendererStyleName(const std::string& name);
    void setCustomFirstItemRendererStyleName(const std::string& name);
    void setCustomLastItemRendererStyleName(const std::string& name);
    void setCustomSingleItemRendererStyleName(const std::string& name);
    void setCustomHeaderRendererStyleName(const std::string& name);
    void setCustomFooterRendererStyleName(const std::string& name);

    // The renderers in display order (made at validation).
    size_t numItemRenderers() const { return _items.size(); }
    GroupedListItemRenderer* itemRendererAt(int groupIndex, int itemIndex) const;
    GroupedListHeaderOrFooterRenderer* headerRendererAt(int groupIndex) const;
    GroupedListHeaderOrFooterRenderer* footerRendererAt(int groupIndex) const;

protected:
    void draw() override;
    Point measureContent() override;
    void layoutContent(double viewWidth, double viewHeight) override;

private:
    void rebuildRenderers();
    void refreshSelection();
    std::string itemStyleName(size_t index, size_t count) const;

    std::vector<ListGroup> _groups;
    // Every renderer in display order, and the item, header and footer renderers by place.
    std::vector<std::shared_ptr<Control>> _ordered;
    std::vector<std::shared_ptr<GroupedListItemRenderer>> _items;
    std::vector<std::shared_ptr<GroupedListHeaderOrFooterRenderer>> _headers;
    std::vector<std::shared_ptr<GroupedListHeaderOrFooterRenderer>> _footers;
    int _selectedGroup = -1;
    int _selectedItem = -1;
    bool _selectable = true;
    double _gap = 0;
    bool _changed = false;
    std::string _itemStyle = DEFAULT_CHILD_STYLE_NAME_ITEM_RENDERER;
    std::string _firstStyle;
    std::string _lastStyle;
    std::string _singleStyle;
    std::string _headerStyle = DEFAULT_CHILD_STYLE_NAME_HEADER_RENDERER;
    std::string _footerStyle = DEFAULT_CHILD_STYLE_NAME_FOOTER_RENDERER;
};

}  // namespace rt
