#pragma once
// "resize": the new size of the window (on the native stage) or of the stage.
#include "core/Event.h"
#include "display/Events.h"

namespace rt {

class ResizeEvent : public Event {
public:
    ResizeEvent(double width, double height) : Event(Events::RESIZE, false), _width(width), _height(height) {}
    double width() const { return _width; }
    double height() const { return _height; }

private:
    double _width;
    double _height;
};

}  // namespace rt
