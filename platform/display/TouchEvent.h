#pragma once
// "touch", dispatched on a touch's target and bubbling up to the stage. Holds every touch the stage
// tracks at that moment; the ones that did not change carry the phase Stationary.
#include <optional>
#include <vector>

#include "core/Event.h"
#include "display/Events.h"
#include "display/Touch.h"

namespace rt {

class TouchEvent : public Event {
public:
    explicit TouchEvent(std::vector<Touch> touches, bool shift = false, bool ctrl = false)
        : Event(Events::TOUCH, true), _touches(std::move(touches)), _shift(shift), _ctrl(ctrl) {}

    const std::vector<Touch>& touches() const { return _touches; }
    // Touches whose target is target or inside it (all touches when target is null), optionally of a phase.
    std::vector<const Touch*> getTouches(const DisplayObject* target,
                                         std::optional<TouchPhase> phase = {}) const;
    // The first such touch (of the given id when id >= 0), or null.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = {},
                          int id = -1) const;
    // Whether any touch of this event is over target or inside it.
    bool interactsWith(const DisplayObject* target) const;
    bool shiftKey() const { return _shift; }
    bool ctrlKey() const { return _ctrl; }

private:
    std::vector<Touch> _touches;
    bool _shift;
    bool _ctrl;
};

}  // namespace rt
