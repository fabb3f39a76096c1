#pragma once
// "keyDown" / "keyUp". Delivered to the stage's focus object (bubbling up to the stage) or to the stage
// itself; a listener that calls preventDefault() cancels the shell's default action (the back key's).
#include <cstdint>
#include <string>

#include "core/Event.h"
#include "display/Events.h"
#include "display/Keyboard.h"

namespace rt {

class KeyboardEvent : public Event {
public:
    KeyboardEvent(const std::string& type, std::uint32_t keyCode, std::uint32_t charCode = 0,
                  bool shift = false, bool ctrl = false, bool alt = false)
        : Event(type, true), _keyCode(keyCode), _charCode(charCode), _shift(shift), _ctrl(ctrl), _alt(alt) {}

    std::uint32_t keyCode() const { return _keyCode; }
    std::uint32_t charCode() const { return _charCode; }
    bool shiftKey() const { return _shift; }
    bool ctrlKey() const { return _ctrl; }
    bool altKey() const { return _alt; }

private:
    std::uint32_t _keyCode;
    std::uint32_t _charCode;
    bool _shift;
    bool _ctrl;
    bool _alt;
};

}  // namespace rt
