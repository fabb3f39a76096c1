/*
 * Turns taps and the Space key into selection: select() leaves it to the group when there is one
 * and otherwise selects the radio itself.
 */
#include "ui/Radio.h"

#include "display/Keyboard.h"
#include "display/KeyboardEvent.h"
#include "display/Stage.h"
#include "ui/ToggleGroup.h"

namespace rt {

Radio::Radio(std::string label) : ToggleButton(std::move(label)) {
    addEventListener(Events::KEY_DOWN, this, &Radio::onKey);
}

Radio::~Radio() {
    if (auto group = _group.lock()) group->removeItem(this);
}

void Radio::setToggleGroup(const std::shared_ptr<ToggleGroup>& group) {
    auto current = _group.lock();
    if (current == group) return;
    if (current) current->removeItem(this);
    _group = group;
    // Needs a radio owned by a shared_ptr, even when it only leaves a group; shared_from_this()
    // throws otherwise.
    auto self = std::static_pointer_cast<Radio>(shared_from_this());
    if (group) group->addItem(self);
}

void Radio::onTap() {
    select();
    if (Stage* s = stage()) s->setFocus(this);
}

void Radio::onKey(KeyboardEvent& e) {
    if (e.keyCode() != Keyboard::SPACE || !isEnabled()) return;
    select();
}

void Radio::select() {
    if (auto group = _group.lock()) {
        group->setSelectedItem(this);
    } else {
        setIsSelected(true);
    }
}

}  // namespace rt
