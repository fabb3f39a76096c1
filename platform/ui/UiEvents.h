#pragma once
// Event type names the controls dispatch besides those of the display list.
#include "display/Events.h"

namespace rt {

struct UiEvents {
    // A text input's Return key.
    static constexpr const char* ENTER = "enter";
    // A value, a selection or a text changed.
    static constexpr const char* CHANGE = Events::CHANGE;
    // A button was tapped (pressed and released over it).
    static constexpr const char* TRIGGERED = Events::TRIGGERED;
    static constexpr const char* FOCUS_IN = Events::FOCUS_IN;
    static constexpr const char* FOCUS_OUT = Events::FOCUS_OUT;
    static constexpr const char* SCROLL = Events::SCROLL;
    static constexpr const char* CLOSE = Events::CLOSE;
};

}  // namespace rt
