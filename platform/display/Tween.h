#pragma once
// Animates numeric properties of a display object (by name: see DisplayObject::setProperty) or any
// setter, from their value when the tween starts to an end value, over a duration in seconds with an
// easing. Runs on an animation clock (the current loop's by default), so it stands still while the
// application is deactivated. Make it with Tween::create and start() it; it stops by itself at the end
// (after repeatCount runs; 0 repeats for ever), when its target is destroyed, or through
// Tweens::removeTweens(target).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LiveRegistry.h"
#include "core/Signal.h"
#include "display/Transitions.h"

namespace rt {

class AnimationClock;
class DisplayObject;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    static std::shared_ptr<Tween> create(const std::shared_ptr<DisplayObject>& target, double durationSec,
                                         Transition transition = Transition::Linear);
    // A tween of setters only; key identifies it for Tweens::removeTweens (may be null).
    static std::shared_ptr<Tween> create(const void* key, double durationSec,
                                         Transition transition = Transition::Linear);
    ~Tween();

    Tween& animate(const std::string& property, double endValue);
    Tween& animate(std::function<double()> getter, std::function<void(double)> setter, double endValue);
    Tween& moveTo(double x, double y);
    Tween& scaleTo(double scale);
    Tween& fadeTo(double alpha);
    Tween& rotateTo(double radians);
    Tween& setDelay(double seconds);
    // Runs in all (1 by default; 0: for ever).
    Tween& setRepeatCount(int count);
    // Delay between runs, in seconds.
    Tween& setRepeatDelay(double seconds);
    // Every second run goes backwards.
    Tween& setReverse(bool on);
    // Rounds every animated value to a whole number.
    Tween& setRoundToInt(bool on);
    Tween& onStart(std::function<void()> fn);
    Tween& onUpdate(std::function<void()> fn);
    Tween& onRepeat(std::function<void()> fn);
    Tween& onComplete(std::function<void()> fn);

    // Registers with the clock (null: the current loop's animation clock). Returns itself for chaining.
    std::shared_ptr<Tween> start(AnimationClock* clock = nullptr);
    // Unregisters without completing (no onComplete).
    void stop();
    bool isRunning() const { return !_clock.expired(); }
    bool isComplete() const { return _complete; }

    // Moves the tween on by seconds; what the clock does once a frame.
    void advanceTime(double seconds);

    double totalTime() const { return _duration; }
    double currentTime() const { return _current; }
    double progress() const;
    Transition transition() const { return _transition; }
    // The object the tween animates (null once destroyed, or for setter tweens).
    DisplayObject* target() const;
    const void* key() const { return _key; }

private:
    Tween(const void* key, double durationSec, Transition transition);
    struct Property {
        std::function<double()> get;
        std::function<void(double)> set;
        double start = 0;
        double end = 0;
    };
    bool targetGone() const;
    void applyRatio(double ratio);

    const void* _key = nullptr;
    std::weak_ptr<DisplayObject> _target;
    bool _hasTarget = false;
    double _duration;
    Transition _transition;
    std::vector<Property> _properties;
    double _delay = 0;
    double _current = 0;  // seconds into the current run, delay included below zero
    int _repeatCount = 1;
    int _runsDone = 0;
    double _repeatDelay = 0;
    bool _reverse = false;
    bool _roundToInt = false;
    bool _started = false;
    bool _complete = false;
    bool _stopped = false;
    std::function<void()> _onStart, _onUpdate, _onRepeat, _onComplete;
    void leaveClock();

    std::weak_ptr<AnimationClock*> _clock;  // empty when not running or when the clock is gone
    ListenerId _clockId = 0;
    // Its place among the running tweens that Tweens searches.
    LiveRegistry<Tween>::Link _running{*this};
    friend struct Tweens;
};

}  // namespace rt
