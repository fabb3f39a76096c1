#pragma once
// The general-purpose container (screens, panels and controls derive from it).
#include "display/DisplayObjectContainer.h"

namespace rt {

class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;
};

}  // namespace rt
