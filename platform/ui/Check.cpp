/*
 * A tap runs the base class's handling first and then takes the stage's focus, which lets later
 * Space presses arrive; a disabled box ignores them.
 */
#include "ui/Check.h"

#include "display/Keyboard.h"
#include "display/KeyboardEvent.h"
#include "display/Stage.h"

namespace rt {

Check::Check(std::string label) : ToggleButton(std::move(label)) {
    addEventListener(Events::KEY_DOWN, this, &Check::onKey);
}

Check::~Check() = default;

void Check::onTap() {
    ToggleButton::onTap();
    if (Stage* s = stage()) s->setFocus(this);
}

void Check::onKey(KeyboardEvent& e) {
    if (e.keyCode() != Keyboard::SPACE || !isEnabled()) return;
    setIsSelected(!isSelected());
}

}  // namespace rt
