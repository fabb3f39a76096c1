#pragma once
// How a screen is named when it is held as a value (the next view, a navigation target): the name
// under which the view-and-mediator framework builds the screen. Empty means no screen.
#include <string>

using ScreenClass = std::string;
