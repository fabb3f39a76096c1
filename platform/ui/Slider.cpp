/*
 * Maps a value to a thumb position and back. Touches, arrow keys and the setters all end in
 * setValue(), which snaps the value, invalidates and dispatches "change"; draw() then turns the
 * value into the places of the thumb and both tracks, and valueAt() does the reverse for a touch.
 * One touch at a time is followed through _touchId, which is negative while no drag is under way.
 */
#include "ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "display/Keyboard.h"
#include "display/KeyboardEvent.h"
#include "display/Stage.h"
#include "display/TouchEvent.h"
#include "ui/UiButton.h"
#include "ui/UiEvents.h"

namespace rt {

Slider::Slider() {
    addEventListener(Events::TOUCH, this, &Slider::onTouch);
    addEventListener(Events::KEY_DOWN, this, &Slider::onKey);
    addEventListener(Events::REMOVED_FROM_STAGE, this, &Slider::onRemovedFromStage);
}

Slider::~Slider() = default;

double Slider::snap(double v) const {
    // A maximum below the minimum collapses the range to the minimum, which also keeps the bounds
    // given to clamp() in order.
    double hi = std::max(_minimum, _maximum);
    if (std::isnan(v)) v = _minimum;
    // The limits themselves are not snapped, so the maximum can be reached even when it is no
    // whole number of steps away. With 0..10 and a step of 6, 4 becomes 6, 9.5 rounds to 12 and is
    // clamped to 10, and 10 stays 10.
    if (_step > 0 && v > _minimum && v < hi) {
        v = _minimum + std::round((v - _minimum) / _step) * _step;
    }
    return std::clamp(v, _minimum, hi);
}

void Slider::setValue(double v) {
    v = snap(v);
    // The comparison uses the snapped value, so a drag that stays within one step dispatches
    // nothing.
    if (v == _value) return;
    _value = v;
    invalidate(INVALIDATION_DATA);
    dispatchEventWith(UiEvents::CHANGE);
}

void Slider::setMinimum(double v) {
    _minimum = v;
    invalidate(INVALIDATION_DATA);
    // Fits the value into the new range, which may dispatch "change". With a maximum of 1,
    // setMinimum(50) makes the value 50.
    setValue(_value);
}

void Slider::setMaximum(double v) {
    _maximum = v;
    invalidate(INVALIDATION_DATA);
    setValue(_value);
}

void Slider::setStep(double v) {
    _step = v;
    // No invalidation is needed for the step alone, since draw() uses only the value and the
    // limits.
    setValue(_value);
}

void Slider::setDirection(Direction d) {
    _direction = d;
    invalidate(INVALIDATION_LAYOUT);
}

void Slider::setThumbFactory(ButtonFactory factory) {
    _thumbFactory = std::move(factory);
}
void Slider::setMinimumTrackFactory(ButtonFactory factory) {
    _minTrackFactory = std::move(factory);
}
void Slider::setMaximumTrackFactory(ButtonFactory factory) {
    _maxTrackFactory = std::move(factory);
}

void Slider::setIsEnabled(bool on) {
    // The drag has to end here, because onTouch() returns early while the slider is disabled and
    // would miss the end of the touch.
    if (!on) _touchId = -1;
    Control::setIsEnabled(on);
}

std::shared_ptr<UiButton> Slider::make(const ButtonFactory& factory, const char* styleName) {
    auto button = factory ? factory() : nullptr;
    if (!button) button = std::make_shared<UiButton>();
    button->setStyleName(styleName);
    addChild(button);
    return button;
}

// The order of creation is the drawing order: the thumb comes last so that it lies above both
// tracks.
void Slider::initialize() {
    _minTrack = make(_minTrackFactory, DEFAULT_CHILD_STYLE_NAME_MINIMUM_TRACK);
    _maxTrack = make(_maxTrackFactory, DEFAULT_CHILD_STYLE_NAME_MAXIMUM_TRACK);
    _thumb = make(_thumbFactory, DEFAULT_CHILD_STYLE_NAME_THUMB);
}

void Slider::draw() {
    for (auto* b : {_minTrack.get(), _maxTrack.get(), _thumb.get()}) b->setIsEnabled(isEnabled());
    // The tracks measure at their skins' own size, then stretch to their share of the slider.
    _minTrack->setSize(NaN, NaN);
    _maxTrack->setSize(NaN, NaN);
    const bool horizontal = _direction == Direction::Horizontal;
    double trackLong = horizontal ? std::max(_minTrack->width(), _maxTrack->width())
                                  : std::max(_minTrack->height(), _maxTrack->height());
    double trackThick = horizontal ? std::max(_minTrack->height(), _maxTrack->height())
                                   : std::max(_minTrack->width(), _maxTrack->width());
    double thumbW = _thumb->width(), thumbH = _thumb->height();
    if (horizontal) {
        setSizeInternal(std::max(trackLong, thumbW), std::max(trackThick, thumbH));
    } else {
        setSizeInternal(std::max(trackThick, thumbW), std::max(trackLong, thumbH));
    }
    double aw = actualWidth(), ah = actualHeight();
    double range = std::max(_minimum, _maximum) - _minimum;
    // An empty range puts the thumb at the minimum instead of dividing by zero.
    double ratio = range > 0 ? (_value - _minimum) / range : 0;
    if (horizontal) {
        // The thumb travels the width less its own. At 200 wide with a thumb of 20 and a ratio of
        // 0.25, the travel is 180, the thumb starts at 45 and its centre is at 55, so the tracks
        // are 55 and 145 wide.
        double travel = std::max(0.0, aw - thumbW);
        double thumbX = travel * ratio;
        double centre = thumbX + thumbW / 2;
        _thumb->setPosition(thumbX, (ah - thumbH) / 2);
        _minTrack->setSize(std::max(0.0, centre), trackThick);
        _minTrack->setPosition(0, (ah - trackThick) / 2);
        _maxTrack->setSize(std::max(0.0, aw - centre), trackThick);
        _maxTrack->setPosition(centre, (ah - trackThick) / 2);
    } else {
        // The minimum is at the bottom.
        double travel = std::max(0.0, ah - thumbH);
        double thumbY = travel * (1 - ratio);
        double centre = thumbY + thumbH / 2;
        _thumb->setPosition((aw - thumbW) / 2, thumbY);
        _maxTrack->setSize(trackThick, std::max(0.0, centre));
        _maxTrack->setPosition((aw - trackThick) / 2, 0);
        _minTrack->setSize(trackThick, std::max(0.0, ah - centre));
        _minTrack->setPosition((aw - trackThick) / 2, centre);
    }
}

// Undoes the mapping in draw(): with a travel of 180 and a grab offset of 10, a touch at x 55
// gives a ratio of 0.25. Without any travel the result is the minimum, and a touch beyond an end
// counts as that end.
double Slider::valueAt(const Touch& touch) const {
    Point p = touch.getLocation(this);
    double range = std::max(_minimum, _maximum) - _minimum;
    double ratio;
    if (_direction == Direction::Horizontal) {
        double travel = actualWidth() - _thumb->width();
        ratio = travel > 0 ? (p.x - _grabOffset) / travel : 0;
    } else {
        double travel = actualHeight() - _thumb->height();
        ratio = travel > 0 ? 1 - (p.y - _grabOffset) / travel : 0;
    }
    return _minimum + std::clamp(ratio, 0.0, 1.0) * range;
}

void Slider::onTouch(TouchEvent& e) {
    if (!isEnabled()) return;
    auto self = weak_from_this().lock();  // a listener of "change" may let go of the slider
    const bool horizontal = _direction == Direction::Horizontal;
    if (_touchId < 0) {
        const Touch* t = e.getTouch(this, TouchPhase::Began);
        if (!t) return;
        _touchId = t->id();
        Point p = t->getLocation(this);
        // The touch may have hit something inside the thumb, so containment is tested rather than
        // identity.
        bool onThumb = t->target() && _thumb->contains(t->target());
        double thumbStart = horizontal ? _thumb->x() : _thumb->y();
        double thumbLength = horizontal ? _thumb->width() : _thumb->height();
        // A press on the thumb drags it from where it was taken; one on a track centres it there.
        _grabOffset = onThumb ? (horizontal ? p.x : p.y) - thumbStart : thumbLength / 2;
        // valueAt() subtracts _grabOffset, which therefore has to be set first. A press on the
        // thumb leaves the value alone until the touch moves.
        if (!onThumb) setValue(valueAt(*t));
        if (Stage* s = stage()) s->setFocus(this);
        return;
    }
    const Touch* t = e.getTouch(this, std::nullopt, _touchId);
    if (!t) return;
    // A scrolling container that took the touch over for a drag moves itself, not the thumb.
    if (isTouchClaimedAbove(this, t->id())) {
        _touchId = -1;
        return;
    }
    if (t->phase() == TouchPhase::Moved) setValue(valueAt(*t));
    if (t->phase() == TouchPhase::Ended) _touchId = -1;
}

void Slider::onKey(KeyboardEvent& e) {
    if (!isEnabled()) return;
    // The result is snapped again by setValue(): in 0..100 with a step of 5 and a page of 12,
    // Right takes 10 to 22, which becomes 20. Without page or step, a range of 0..1 moves by 0.01.
    double amount = _page > 0 ? _page : (_step > 0 ? _step : (std::max(_minimum, _maximum) - _minimum) / 100);
    switch (e.keyCode()) {
        case Keyboard::LEFT:
        case Keyboard::DOWN:
            setValue(_value - amount);
            break;
        case Keyboard::RIGHT:
        case Keyboard::UP:
            setValue(_value + amount);
            break;
        default:
            break;
    }
}

// Without this the slider would keep waiting for the old touch id after it returns to the stage,
// and isDragging() would stay true.
void Slider::onRemovedFromStage(Event&) {
    _touchId = -1;
}

}  // namespace rt
