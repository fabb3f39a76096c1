#pragma once
// Key codes carried by KeyboardEvent. The device keys use the runtime's own numbering (back
// 16777238, menu 16777234, search 16777247); the rest are the usual virtual key codes.
#include <cstdint>

namespace rt {

struct Keyboard {
    static constexpr std::uint32_t BACKSPACE = 8;
    static constexpr std::uint32_t TAB = 9;
    static constexpr std::uint32_t ENTER = 13;
    static constexpr std::uint32_t SHIFT = 16;
    static constexpr std::uint32_t CONTROL = 17;
    static constexpr std::uint32_t ESCAPE = 27;
    static constexpr std::uint32_t SPACE = 32;
    static constexpr std::uint32_t LEFT = 37;
    static constexpr std::uint32_t UP = 38;
    static constexpr std::uint32_t RIGHT = 39;
    static constexpr std::uint32_t DOWN = 40;
    static constexpr std::uint32_t DELETE = 46;
    static constexpr std::uint32_t MENU = 16777234;
    static constexpr std::uint32_t BACK = 16777238;
    static constexpr std::uint32_t SEARCH = 16777247;
};

}  // namespace rt
