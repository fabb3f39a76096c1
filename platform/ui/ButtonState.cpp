/*
 * Gives each button state its lower-case name; a value outside the enum falls through the switch
 * to "up".
 */
#include "ui/ButtonState.h"

namespace rt {

const char* toString(ButtonState state) {
    switch (state) {
        case ButtonState::Up:
            return "up";
        case ButtonState::Down:
            return "down";
        case ButtonState::Hover:
            return "hover";
        case ButtonState::Disabled:
            return "disabled";
    }
    return "up";
}

}  // namespace rt
