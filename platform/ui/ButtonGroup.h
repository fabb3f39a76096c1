#pragma once
// A column (or row) of buttons made from a list of items, each stretched to the group's width (or
// height) with a gap between them. A tap on a button runs its item's action and dispatches
// "triggered" on the group with the item's index as the event's data.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace rt {

class UiButton;

struct ButtonGroupItem {
    std::string label;
    std::function<void()> triggered;
    bool isEnabled = true;
};

class ButtonGroup : public Control {
public:
    using KindSelf = ButtonGroup;
    using KindBase = Control;
    using ButtonFactory = std::function<std::shared_ptr<UiButton>()>;

    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_BUTTON = "rt-button-group-button";

    enum class Direction { Vertical, Horizontal };

    ButtonGroup();
    ~ButtonGroup() override;

    const std::vector<ButtonGroupItem>& dataProvider() const { return _items; }
    void setDataProvider(std::vector<ButtonGroupItem> items);
    Direction direction() const { return _direction; }
    void setDirection(Direction d);
    double gap() const { return _gap; }
    void setGap(double v);
    // The index of the button tapped last (-1: none yet).
    int lastTriggeredIndex() const { return _lastTriggered; }

    // Before the items are set.
    void setButtonFactory(ButtonFactory factory);
    void setCustomButtonStyleName(const std::string& name);
    size_t numButtons() const { return _buttons.size(); }
    UiButton* buttonAt(size_t index) const;

    void setIsEnabled(bool on) override;

protected:
    void draw() override;

private:
    void rebuildButtons();
    void onButtonTriggered(size_t index);

    std::vector<ButtonGroupItem> _items;
    std::vector<std::shared_ptr<UiButton>> _buttons;
    Direction _direction = Direction::Vertical;
    double _gap = 0;
    int _lastTriggered = -1;
    bool _itemsChanged = false;
    ButtonFactory _factory;
    std::string _buttonStyleName = DEFAULT_CHILD_STYLE_NAME_BUTTON;
};

}  // namespace rt
