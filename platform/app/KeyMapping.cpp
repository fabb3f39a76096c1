/*
 * Turns SDL key events into the runtime's numbers: one function names the key, the other the
 * character it types. Both are stateless, so the caller passes in the text input state and the
 * modifiers with each key.
 */
#include "app/KeyMapping.h"

#include "display/Keyboard.h"

namespace rt {

// Named keys are settled in the switch; letters and digits fall through to the range tests below.
std::uint32_t KeyMapping::keyCode(SDL_Keycode key, bool textInputActive) {
    switch (key) {
        case SDLK_ESCAPE:
            return Keyboard::ESCAPE;
        case SDLK_AC_BACK:
            return Keyboard::BACK;
        case SDLK_BACKSPACE:
            return textInputActive ? Keyboard::BACKSPACE : Keyboard::BACK;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Keyboard::ENTER;
        case SDLK_TAB:
            return Keyboard::TAB;
        case SDLK_SPACE:
            return Keyboard::SPACE;
        case SDLK_LEFT:
            return Keyboard::LEFT;
        case SDLK_UP:
            return Keyboard::UP;
        case SDLK_RIGHT:
            return Keyboard::RIGHT;
        case SDLK_DOWN:
            return Keyboard::DOWN;
        case SDLK_DELETE:
            return Keyboard::DELETE;
        case SDLK_MENU:
            return Keyboard::MENU;
        case SDLK_AC_SEARCH:
            return Keyboard::SEARCH;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Keyboard::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Keyboard::CONTROL;
        default:
            break;
    }
    // Letters report their capital's code whatever Shift says: SDLK_d gives 68, 'D'.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<std::uint32_t>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<std::uint32_t>(key);
    return 0;
}

// Enter needs its own test, as SDLK_RETURN is 13, below the printable range, and the keypad's code
// lies far above it.
std::uint32_t KeyMapping::charCode(SDL_Keycode key, Uint16 mod) {
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return 13;
    if (key >= SDLK_a && key <= SDLK_z) {
        // Shift and Caps Lock cancel out: either alone gives 'A', both together 'a'.
        bool upper = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
        return static_cast<std::uint32_t>((upper ? 'A' : 'a') + (key - SDLK_a));
    }
    // Arrows and function keys have codes far above 127, so they give 0, as do Tab and Delete.
    if (key >= 32 && key < 127) return static_cast<std::uint32_t>(key);
    return 0;
}

}  // namespace rt
