#pragma once
// How a screen is named when it is held as a value (the next view, a navigation target): the id under
// which the view-and-mediator framework builds the screen. An empty id means no screen.
#include "mvc/ScreenId.h"

using ScreenClass = rt::ScreenId;
