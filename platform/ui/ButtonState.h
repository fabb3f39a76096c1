#pragma once
// The touch states of a button.

namespace rt {

enum class ButtonState { Up, Down, Hover, Disabled };

const char* toString(ButtonState state);

}  // namespace rt
