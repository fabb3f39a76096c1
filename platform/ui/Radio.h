#pragma once
// A toggle button that belongs to a toggle group, one of which is selected at a time. A tap selects
// it (it never deselects itself; a radio outside any group just stays selected). While it has the
// stage's focus, Space selects it.
#include <memory>

#include "ui/ToggleButton.h"

namespace rt {

class KeyboardEvent;
class ToggleGroup;

class Radio : public ToggleButton {
public:
    using KindSelf = Radio;
    using KindBase = ToggleButton;

    explicit Radio(std::string label = {});
    ~Radio() override;

    // The group the radio is in (null: none). Setting one takes it out of its previous group; the
    // group is held weakly, by whoever made it.
    ToggleGroup* toggleGroup() const { return _group.lock().get(); }
    void setToggleGroup(const std::shared_ptr<ToggleGroup>& group);

protected:
    void onTap() override;

private:
    void onKey(KeyboardEvent& e);
    void select();

    std::weak_ptr<ToggleGroup> _group;
};

}  // namespace rt
