/*
 * Keeps a touch's current and previous global positions and the object it hit, and answers
 * questions about them in the coordinates of any display object. Each setPosition shifts the
 * current position into the previous one, so movement spans just the last two calls.
 */
#include "display/Touch.h"

#include "display/DisplayObject.h"
#include "display/DisplayObjectContainer.h"

namespace rt {

const char* toString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Hover:
            return "hover";
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
    }
    return "hover";
}

// Gives null once a weakly held target is destroyed. The returned pointer does not keep the object
// alive.
DisplayObject* Touch::target() const {
    if (_weakTarget) return _target.lock().get();
    return _rawTarget;
}

void Touch::setTarget(DisplayObject* target) {
    _target.reset();
    _rawTarget = nullptr;
    _weakTarget = false;
    if (!target) return;
    auto weak = target->weak_from_this();
    // An object not owned by a shared_ptr has an expired weak pointer. It is kept as a raw pointer
    // instead, so it must outlive its use as target.
    if (!weak.expired()) {
        _target = weak;
        _weakTarget = true;
    } else {
        _rawTarget = target;
    }
}

void Touch::setPosition(double x, double y) {
    _previousX = _globalX;
    _previousY = _globalY;
    _globalX = x;
    _globalY = y;
}

Point Touch::getLocation(const DisplayObject* space) const {
    Point p{_globalX, _globalY};
    return space ? space->globalToLocal(p) : p;
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    Point p{_previousX, _previousY};
    return space ? space->globalToLocal(p) : p;
}

Point Touch::getMovement(const DisplayObject* space) const {
    // Both points are converted before subtracting, so the result follows the space's scale: 10
    // global units are 5 in a space scaled by 2.
    Point now = getLocation(space), before = getPreviousLocation(space);
    return {now.x - before.x, now.y - before.y};
}

bool Touch::isTouching(const DisplayObject* target) const {
    auto* t = this->target();
    if (!t || !target) return false;
    // Walks up the parents, so a touch on a child also counts for its containers.
    for (const DisplayObject* o = t; o; o = o->parent()) {
        if (o == target) return true;
    }
    return false;
}

}  // namespace rt
