#pragma once
// Keeps at most one of its toggle buttons selected: selecting one deselects the others. With
// isSelectionRequired on (the default) the first button added becomes the selection and a tap on
// the selected one keeps it. Every change of the selection dispatches "change" on the group. The
// group holds its buttons weakly: a button that is gone drops out of it.
#include <memory>
#include <vector>

#include "core/Event.h"

namespace rt {

class ToggleButton;

class ToggleGroup : public EventDispatcher {
public:
    ToggleGroup();
    ~ToggleGroup() override;

    void addItem(const std::shared_ptr<ToggleButton>& item);
    void removeItem(ToggleButton* item);
    void removeAllItems();
    size_t numItems() const;
    ToggleButton* itemAt(size_t index) const;
    // -1: none.
    int selectedIndex() const;
    void setSelectedIndex(int index);
    ToggleButton* selectedItem() const;
    void setSelectedItem(ToggleButton* item);
    bool isSelectionRequired() const { return _required; }
    void setIsSelectionRequired(bool on);

private:
    void onItemChange(Event& e);
    void prune();

    std::vector<std::weak_ptr<ToggleButton>> _items;
    ToggleButton* _selected = nullptr;
    bool _required = true;
    bool _updating = false;
};

}  // namespace rt
