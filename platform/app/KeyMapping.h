#pragma once
// Desktop keys as the runtime's key codes. Escape gives 27; the device back key (16777238) comes from
// SDL's AC_BACK key and, on a keyboard, from Backspace while no text input is active (with text input
// on, Backspace is 8 and deletes).
#include <SDL.h>

#include <cstdint>

namespace rt {

struct KeyMapping {
    // 0 for keys the runtime does not report.
    static std::uint32_t keyCode(SDL_Keycode key, bool textInputActive);
    // The character a key types (0 for none), for KeyboardEvent::charCode.
    static std::uint32_t charCode(SDL_Keycode key, Uint16 mod);
};

}  // namespace rt
