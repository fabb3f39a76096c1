#pragma once
// A button that shows the chosen item of a list and, tapped, opens the whole list in a pop-up: in
// the middle of the stage with a margin around it (phones), or in a callout pointing at the button
// (tablets). Choosing an item closes the pop-up and makes that item the selection; a touch that
// begins outside the pop-up closes it without a choice. The first item is chosen when items are
// set. While the picker has the stage's focus, Space or Return opens the list (which, being modal,
// takes the focus away). Every change of the selection dispatches "change"; opening and closing dispatch
// "open" and "close".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "ui/Control.h"
#include "ui/ListItem.h"

namespace rt {

class Callout;
class KeyboardEvent;
class List;
class PopUpManager;
class TouchEvent;
class UiButton;

class PickerList : public Control {
public:
    using KindSelf = PickerList;
    using KindBase = Control;
    using ButtonFactory = std::function<std::shared_ptr<UiButton>()>;
    using ListFactory = std::function<std::shared_ptr<List>()>;

    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_BUTTON = "rt-picker-list-button";
    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_LIST = "rt-picker-list-list";
    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_ITEM_RENDERER = "rt-picker-list-item-renderer";
    static constexpr const char* OPEN = "open";

    enum class PopUpMode { VerticalCenter, Callout };

    PickerList();
    ~PickerList() override;

    const std::vector<ListItem>& dataProvider() const { return _items; }
    void setDataProvider(std::vector<ListItem> items);
    // -1: none (no items, or cleared).
    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);
    const ListItem* selectedItem() const;
    // Shown on the button while nothing is chosen.
    const std::string& prompt() const { return _prompt; }
    void setPrompt(const std::string& prompt);

    PopUpMode popUpMode() const { return _mode; }
    void setPopUpMode(PopUpMode mode) { _mode = mode; }
    // The distance a centred pop-up keeps from the stage's edges.
    double popUpMargin() const { return _margin; }
    void setPopUpMargin(double v) { _margin = v; }
    // The manager the pop-up goes to (null: the shared one).
    void setPopUpManager(PopUpManager* manager) { _manager = manager; }

    // Before the first validation / before the list is first opened.
    void setButtonFactory(ButtonFactory factory);
    void setListFactory(ListFactory factory);

    void openList();
    void closeList();
    bool isOpen() const { return _open; }
    // Null until the first validation / until the list is first opened.
    UiButton* button() const { return _button.get(); }
    List* list() const { return _list.get(); }

    void setIsEnabled(bool on) override;
    void dispose() override;

protected:
    void initialize() override;
    void draw() override;

private:
    void onButtonTriggered(Event& e);
    void onKey(KeyboardEvent& e);
    void onListChange(Event& e);
    void onStageTouch(TouchEvent& e);
    void onCalloutClose(Event& e);
    void onRemovedFromStage(Event& e);
    void watchStage(bool on);
    void ensureList();
    PopUpManager& manager() const;

    std::vector<ListItem> _items;
    int _selectedIndex = -1;
    std::string _prompt;
    PopUpMode _mode = PopUpMode::VerticalCenter;
    double _margin = 0;
    PopUpManager* _manager = nullptr;
    ButtonFactory _buttonFactory;
    ListFactory _listFactory;
    std::shared_ptr<UiButton> _button;
    std::shared_ptr<List> _list;
    std::shared_ptr<Callout> _callout;
    bool _open = false;
    bool _settingList = false;
    std::weak_ptr<DisplayObject> _watchedStage;
    ListenerId _stageListener = 0;
};

}  // namespace rt
