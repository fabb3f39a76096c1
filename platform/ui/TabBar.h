#pragma once
// A row of tabs, one per item, sharing the bar's width equally; exactly one is selected while there
// are items (the first, until another is chosen). A tap selects a tab; while the bar has the stage's
// focus, Left and Right move the selection. Every change of the selection dispatches "change".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/ListItem.h"

namespace rt {

class KeyboardEvent;
class ToggleButton;
class ToggleGroup;

class TabBar : public Control {
public:
    using KindSelf = TabBar;
    using KindBase = Control;
    using TabFactory = std::function<std::shared_ptr<ToggleButton>()>;

    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_TAB = "rt-tab-bar-tab";

    TabBar();
    ~TabBar() override;

    const std::vector<ListItem>& dataProvider() const { return _items; }
    // Replaces the tabs; the first becomes the selection.
    void setDataProvider(std::vector<ListItem> items);
    // -1 only while there are no items.
    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);
    const ListItem* selectedItem() const;
    double gap() const { return _gap; }
    void setGap(double v);

    // Before the items are set.
    void setTabFactory(TabFactory factory);
    void setCustomTabStyleName(const std::string& name);
    size_t numTabs() const { return _tabs.size(); }
    ToggleButton* tabAt(size_t index) const;

    void setIsEnabled(bool on) override;

protected:
    void draw() override;

private:
    void rebuildTabs();
    void onGroupChange(Event& e);
    void onKey(KeyboardEvent& e);

    std::vector<ListItem> _items;
    std::vector<std::shared_ptr<ToggleButton>> _tabs;
    std::shared_ptr<ToggleGroup> _group;
    int _selectedIndex = -1;
    double _gap = 0;
    bool _itemsChanged = false;
    TabFactory _factory;
    std::string _tabStyleName = DEFAULT_CHILD_STYLE_NAME_TAB;
};

}  // namespace rt
