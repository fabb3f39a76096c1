/*
 * Moves values from their start to their end over time, driven by an AnimationClock. The position
 * _current is negative during a delay, runs up to _duration, and drops to minus the repeat delay
 * before another run. start() registers a callback that feeds advanceTime(), which reads start
 * values, writes eased ones and calls the user's functions. Stopping, completing or losing the
 * target takes the tween off the clock.
 */
#include "display/Tween.h"

#include <cmath>
#include <utility>

#include "core/AnimationClock.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "display/DisplayObject.h"
#include "display/Tweens.h"

namespace rt {

Tween::Tween(const void* key, double durationSec, Transition transition)
    : _key(key), _duration(durationSec > 0 ? durationSec : 0), _transition(transition) {}

Tween::~Tween() {
    Tweens::unregisterRunning(this);
}

std::shared_ptr<Tween> Tween::create(const std::shared_ptr<DisplayObject>& target, double durationSec,
                                     Transition transition) {
    std::shared_ptr<Tween> t(new Tween(target.get(), durationSec, transition));
    t->_target = target;
    // An expired target and one never given look alike in a weak pointer; targetGone() needs this
    // flag to tell them apart.
    t->_hasTarget = target != nullptr;
    return t;
}

std::shared_ptr<Tween> Tween::create(const void* key, double durationSec, Transition transition) {
    return std::shared_ptr<Tween>(new Tween(key, durationSec, transition));
}

// Needs a live target. An unknown property is traced and left out, and the tween goes on with its
// others.
Tween& Tween::animate(const std::string& property, double endValue) {
    auto target = _target.lock();
    if (!target) return *this;
    if (!target->getProperty(property)) {
        trace("Tween: unknown property " + property, TraceLevel::Warning);
        return *this;
    }
    // Held weakly so that a running tween does not keep its target alive.
    std::weak_ptr<DisplayObject> weak = target;
    return animate(
        [weak, property] {
            auto t = weak.lock();
            return t ? t->getProperty(property).value_or(0) : 0;
        },
        [weak, property](double v) {
            if (auto t = weak.lock()) t->setProperty(property, v);
        },
        endValue);
}

Tween& Tween::animate(std::function<double()> getter, std::function<void(double)> setter, double endValue) {
    if (!getter || !setter) return *this;
    // The start value of 0 is a placeholder until the delay has passed, so changes made to the
    // target meanwhile are taken into account.
    Property p{std::move(getter), std::move(setter), 0, endValue};
    // A property added after the start takes its start value now.
    if (_started) p.start = p.get();
    _properties.push_back(std::move(p));
    return *this;
}

Tween& Tween::moveTo(double x, double y) {
    return animate("x", x).animate("y", y);
}
Tween& Tween::scaleTo(double scale) {
    return animate("scaleX", scale).animate("scaleY", scale);
}
Tween& Tween::fadeTo(double alpha) {
    return animate("alpha", alpha);
}
Tween& Tween::rotateTo(double radians) {
    return animate("rotation", radians);
}

Tween& Tween::setDelay(double seconds) {
    if (seconds < 0) seconds = 0;
    // Keeps the waiting time already served: at -1.5 of a 2 second delay, a new delay of 3 gives
    // -2.5.
    if (!_started) _current = _current + _delay - seconds;
    _delay = seconds;
    return *this;
}

Tween& Tween::setRepeatCount(int count) {
    // Zero repeats without end; a negative count means a single run.
    _repeatCount = count < 0 ? 1 : count;
    return *this;
}
Tween& Tween::setRepeatDelay(double seconds) {
    _repeatDelay = seconds > 0 ? seconds : 0;
    return *this;
}
Tween& Tween::setReverse(bool on) {
    _reverse = on;
    return *this;
}
Tween& Tween::setRoundToInt(bool on) {
    _roundToInt = on;
    return *this;
}
Tween& Tween::onStart(std::function<void()> fn) {
    _onStart = std::move(fn);
    return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
    _onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::onRepeat(std::function<void()> fn) {
    _onRepeat = std::move(fn);
    return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
    _onComplete = std::move(fn);
    return *this;
}

// Does nothing when the tween is running or complete, or when there is neither a clock nor a
// current loop. After stop() it continues from where it was, as _current is not reset.
std::shared_ptr<Tween> Tween::start(AnimationClock* clock) {
    auto self = shared_from_this();
    if (isRunning() || _complete) return self;
    if (!clock) {
        Loop* loop = Loop::current();
        if (!loop) return self;
        clock = &loop->animation();
    }
    _stopped = false;
    _clock = clock->handle();
    // The clock holds the running tween: "fire and forget" tweens live until they end.
    _clockId = clock->add(
        [self](double dtMs) {
            self->advanceTime(dtMs / 1000.0);
            return self->isRunning();
        },
        this);
    Tweens::registerRunning(self);
    return self;
}

void Tween::stop() {
    // Leaving the clock may drop the last reference to this tween, so one is held until the method
    // returns.
    auto self = weak_from_this().lock();
    _stopped = true;
    Tweens::unregisterRunning(this);
    leaveClock();
}

double Tween::progress() const {
    // With no duration there is nothing to divide by: progress is 0 during the delay and 1 after
    // it.
    if (_duration <= 0) return _current >= 0 ? 1 : 0;
    double p = _current / _duration;
    return p < 0 ? 0 : (p > 1 ? 1 : p);
}

DisplayObject* Tween::target() const {
    return _target.lock().get();
}

bool Tween::targetGone() const {
    return _hasTarget && _target.expired();
}

void Tween::applyRatio(double ratio) {
    for (auto& p : _properties) {
        double v = p.start + (p.end - p.start) * ratio;
        if (_roundToInt) v = std::round(v);
        p.set(v);
    }
}

// Advances by one step, carrying time beyond the end of a run into the next. With a duration of 1,
// a position of 0.9 and a step of 0.3, the run ends and 0.2 is carried over, so repeats do not
// drift with the frame rate.
void Tween::advanceTime(double seconds) {
    auto self = weak_from_this().lock();  // a callback may drop the last outside reference
    if (_stopped || _complete || seconds <= 0) return;
    if (targetGone()) {
        stop();
        return;
    }
    double previous = _current;
    double rest = _duration - _current;
    double carry = seconds > rest ? seconds - rest : 0;
    _current += seconds;
    // A tween without duration passes at exactly 0 and finishes in this step.
    if (_current < 0 || (_current == 0 && _duration > 0)) return;  // still in the delay
    if (_current > _duration) _current = _duration;

    if (!_started) {
        _started = true;
        for (auto& p : _properties) p.start = p.get();
        if (_onStart) guarded("tween start", _onStart);
        // Callbacks may call stop(), so the flag is checked again after them before more values
        // are written.
        if (_stopped) return;
    }
    double ratio = _duration > 0 ? _current / _duration : 1;
    // Every second run goes backwards, by mirroring the ratio before easing: 0.25 is eased as
    // 0.75.
    bool backwards = _reverse && (_runsDone % 2 == 1);
    applyRatio(Transitions::apply(_transition, backwards ? 1 - ratio : ratio));
    if (_onUpdate) guarded("tween update", _onUpdate);
    if (_stopped) return;

    if ((previous < _duration || _duration == 0) && _current >= _duration) {
        ++_runsDone;
        if (_repeatCount == 0 || _runsDone < _repeatCount) {
            _current = -_repeatDelay;
            if (_onRepeat) guarded("tween repeat", _onRepeat);
            // Without a duration a run uses up no time, so carrying it over could recurse forever
            // on an endless repeat.
            if (carry > 0 && _duration > 0 && !_stopped) advanceTime(carry);
            return;
        }
        // Marked complete and taken off the clock first, so that the callback meets a finished
        // tween.
        _complete = true;
        Tweens::unregisterRunning(this);
        leaveClock();
        if (_onComplete) guarded("tween complete", _onComplete);
    }
}

void Tween::leaveClock() {
    // The handle is cleared first, which makes a second call harmless; the lock fails if the clock
    // is already gone.
    auto clock = std::exchange(_clock, {});
    if (auto alive = clock.lock()) (*alive)->remove(_clockId);
}

}  // namespace rt
