#pragma once
// A toggle button that belongs to a toggle group, one of which is selected at a time. A tap selects
// it (it never deselects itself); a radio not yet in a group joins the shared default group when it
// is added to the stage. While it has the stage's focus, Space selects it.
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

    // The group the radio is in (null: none yet). Setting one takes it out of its previous group.
    ToggleGroup* toggleGroup() const { return _group.lock().get(); }
    void setToggleGroup(const std::shared_ptr<ToggleGroup>& group);
    // The group radios join when no other is given.
    static const std::shared_ptr<ToggleGroup>& defaultRadioGroup();

protected:
    void onTap() override;

private:
    void onAddedToStage(Event& e);
    void onKey(KeyboardEvent& e);
    void select();

    std::weak_ptr<ToggleGroup> _group;
};

}  // namespace rt
