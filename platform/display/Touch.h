#pragma once
// One finger or the mouse, as the stage tracks it from the first contact to the release.
#include <memory>
#include <string>

#include "display/Point.h"

namespace rt {

class DisplayObject;

enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };
const char* toString(TouchPhase phase);

class Touch {
public:
    explicit Touch(int id = 0) : _id(id) {}

    int id() const { return _id; }
    TouchPhase phase() const { return _phase; }
    double globalX() const { return _globalX; }
    double globalY() const { return _globalY; }
    double previousGlobalX() const { return _previousX; }
    double previousGlobalY() const { return _previousY; }
    int tapCount() const { return _tapCount; }
    // Milliseconds on the loop's clock when the touch last changed.
    double timestamp() const { return _timestamp; }

    // The object hit when the touch began (hover: the object under it now); null once it is destroyed.
    DisplayObject* target() const;
    // The position in the space of an object (the stage's space when null).
    Point getLocation(const DisplayObject* space = nullptr) const;
    Point getPreviousLocation(const DisplayObject* space = nullptr) const;
    Point getMovement(const DisplayObject* space = nullptr) const;
    // Ended by the stage rather than released (the window lost input, the application was deactivated).
    bool cancelled() const { return _cancelled; }
    // Whether the touch's target is target or lies inside it.
    bool isTouching(const DisplayObject* target) const;

    // Stage internals.
    void setPhase(TouchPhase phase) { _phase = phase; }
    void setPosition(double x, double y);
    void setTapCount(int count) { _tapCount = count; }
    void setTimestamp(double ms) { _timestamp = ms; }
    void setTarget(DisplayObject* target);
    void setCancelled(bool on) { _cancelled = on; }

private:
    int _id;
    TouchPhase _phase = TouchPhase::Hover;
    double _globalX = 0, _globalY = 0, _previousX = 0, _previousY = 0;
    int _tapCount = 0;
    double _timestamp = 0;
    std::weak_ptr<DisplayObject> _target;
    DisplayObject* _rawTarget = nullptr;  // for targets not held by a shared_ptr (a stage on the stack)
    bool _weakTarget = false;
    bool _cancelled = false;
};

}  // namespace rt
