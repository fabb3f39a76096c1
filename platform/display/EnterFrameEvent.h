#pragma once
// "enterFrame", broadcast once a frame to every object on the stage that listens for it.
#include "core/Event.h"
#include "display/Events.h"

namespace rt {

class EnterFrameEvent : public Event {
public:
    explicit EnterFrameEvent(double passedTimeSec)
        : Event(Events::ENTER_FRAME, false), _passedTime(passedTimeSec) {}
    // Seconds since the previous frame.
    double passedTime() const { return _passedTime; }

private:
    double _passedTime;
};

}  // namespace rt
