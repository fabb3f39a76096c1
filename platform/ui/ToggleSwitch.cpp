/*
 * Builds a track, two labels and a thumb, and turns touches and the Space key into changes of one
 * selected flag. draw() sizes the parts and puts the thumb on the side of the flag, except during
 * a drag, when onTouch() moves it directly. One touch is followed at a time, from its start until
 * it ends, is claimed by something above, or the switch is disabled or leaves the stage. The parts
 * exist only after initialize(), so the factories must be set before it.
 */
#include "ui/ToggleSwitch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "display/Keyboard.h"
#include "display/KeyboardEvent.h"
#include "display/Stage.h"
#include "display/TouchEvent.h"
#include "ui/ScrollContainer.h"
#include "ui/TextRenderer.h"
#include "ui/Toolkit.h"
#include "ui/UiButton.h"
#include "ui/UiEvents.h"

namespace rt {

ToggleSwitch::ToggleSwitch() {
    addEventListener(Events::TOUCH, this, &ToggleSwitch::onTouch);
    addEventListener(Events::KEY_DOWN, this, &ToggleSwitch::onKey);
    addEventListener(Events::REMOVED_FROM_STAGE, this, &ToggleSwitch::onRemovedFromStage);
}

ToggleSwitch::~ToggleSwitch() = default;

void ToggleSwitch::setIsSelected(bool on) {
    if (_selected == on) return;
    _selected = on;
    invalidate(INVALIDATION_SELECTED);
    // Comes after the flag is stored, so listeners read the new value.
    dispatchEventWith(UiEvents::CHANGE);
}

void ToggleSwitch::setOnText(const std::string& text) {
    _onText = text;
    invalidate(INVALIDATION_DATA);
}
void ToggleSwitch::setOffText(const std::string& text) {
    _offText = text;
    invalidate(INVALIDATION_DATA);
}
void ToggleSwitch::setOnLabelFormat(std::optional<TextFormat> format) {
    _onFormat = std::move(format);
    invalidate(INVALIDATION_STYLES);
}
void ToggleSwitch::setOffLabelFormat(std::optional<TextFormat> format) {
    _offFormat = std::move(format);
    invalidate(INVALIDATION_STYLES);
}
void ToggleSwitch::setDisabledLabelFormat(std::optional<TextFormat> format) {
    _disabledFormat = std::move(format);
    invalidate(INVALIDATION_STYLES);
}
void ToggleSwitch::setPadding(const Padding& p) {
    _padding = p;
    invalidate(INVALIDATION_STYLES);
}
void ToggleSwitch::setOnTrackFactory(ButtonFactory factory) {
    _trackFactory = std::move(factory);
}
void ToggleSwitch::setThumbFactory(ButtonFactory factory) {
    _thumbFactory = std::move(factory);
}

void ToggleSwitch::setIsEnabled(bool on) {
    if (!on) _touchId = -1;
    Control::setIsEnabled(on);
}

void ToggleSwitch::initialize() {
    _track = _trackFactory ? _trackFactory() : nullptr;
    // A missing factory and one that returns null both give a plain button.
    if (!_track) _track = std::make_shared<UiButton>();
    _track->setStyleName(DEFAULT_CHILD_STYLE_NAME_ON_TRACK);
    addChild(_track);
    _onLabel = Toolkit::createTextRenderer();
    _onLabel->setStyleName(DEFAULT_CHILD_STYLE_NAME_ON_LABEL);
    // The labels lie above the track and would otherwise take the touches meant for it.
    _onLabel->setTouchable(false);
    addChild(_onLabel);
    _offLabel = Toolkit::createTextRenderer();
    _offLabel->setStyleName(DEFAULT_CHILD_STYLE_NAME_OFF_LABEL);
    _offLabel->setTouchable(false);
    addChild(_offLabel);
    _thumb = _thumbFactory ? _thumbFactory() : nullptr;
    if (!_thumb) _thumb = std::make_shared<UiButton>();
    _thumb->setStyleName(DEFAULT_CHILD_STYLE_NAME_THUMB);
    // Added last so that the thumb is drawn over the track and both labels.
    addChild(_thumb);
}

double ToggleSwitch::thumbTravel() const {
    // For a width of 100, padding of 2 on each side and a thumb 30 wide the travel is 66, so x
    // runs from 2 to 68. The floor of 0 keeps the clamp range in placeThumb() valid when the
    // switch is too narrow.
    return std::max(0.0, actualWidth() - _padding.horizontal() - _thumb->width());
}

void ToggleSwitch::placeThumb(double x) {
    _thumb->setX(std::clamp(x, _padding.left, _padding.left + thumbTravel()));
}

void ToggleSwitch::draw() {
    _track->setIsEnabled(isEnabled());
    _thumb->setIsEnabled(isEnabled());
    // Drops the size given to the track further down in the previous pass; otherwise that size
    // would be measured again instead of the track's own.
    _track->setSize(NaN, NaN);
    _track->validate();
    _thumb->validate();
    double w = std::max(_track->width(), _thumb->width() + _padding.horizontal());
    double h = std::max(_track->height(), _thumb->height() + _padding.vertical());
    setSizeInternal(w, h);
    // Read back after the measurement, since the layout follows the actual size rather than w and
    // h.
    double aw = actualWidth(), ah = actualHeight();
    _track->setSize(aw, ah);
    _track->setPosition(0, 0);
    _thumb->setY((ah - _thumb->height()) / 2);
    // A redraw during a drag must not pull the thumb away from the finger.
    if (!_dragging) placeThumb(_selected ? _padding.left + thumbTravel() : _padding.left);

    const double infinity = std::numeric_limits<double>::infinity();
    auto refreshLabel = [&](TextRenderer& label, const std::string& text,
                            const std::optional<TextFormat>& f) {
        label.setText(text);
        // While disabled, the disabled format outranks the label's own one.
        if (!isEnabled() && _disabledFormat) {
            label.setTextFormat(*_disabledFormat);
        } else if (f) {
            label.setTextFormat(*f);
        }
        Point size = label.measureText(infinity);
        label.setSize(size.x, size.y);
        label.setY((ah - size.y) / 2);
        return size.x;
    };
    // The on text fills the part of the track left of the thumb, the off text the part right of it.
    double onW = refreshLabel(*_onLabel, _onText, _onFormat);
    double offW = refreshLabel(*_offLabel, _offText, _offFormat);
    double leftRoom = _thumb->x();
    double rightStart = _thumb->x() + _thumb->width();
    _onLabel->setX((leftRoom - onW) / 2);
    _offLabel->setX(rightStart + (aw - rightStart - offW) / 2);
    // A text is hidden when it does not fit its side. With a width of 100 and a thumb 30 wide at
    // 68, an on text of 40 fits the 68 on the left and sits at 14, while an off text of 25 does
    // not fit the 2 on the right.
    _onLabel->setVisible(leftRoom >= onW);
    _offLabel->setVisible(aw - rightStart >= offW);
    _onLabel->validate();
    _offLabel->validate();
}

void ToggleSwitch::onTouch(TouchEvent& e) {
    if (!isEnabled()) return;
    auto self = weak_from_this().lock();  // a listener of "change" may let go of the switch
    // A negative id means that no touch is being followed.
    if (_touchId < 0) {
        const Touch* t = e.getTouch(this, TouchPhase::Began);
        if (!t) return;
        _touchId = t->id();
        _dragging = false;
        _touchStartX = t->getLocation(this).x;
        _thumbStartX = _thumb->x();
        return;
    }
    const Touch* t = e.getTouch(this, std::nullopt, _touchId);
    if (!t) return;
    if (isTouchClaimedAbove(this, t->id())) {
        _touchId = -1;
        _dragging = false;
        // The flag has not changed, so a new layout is what brings the thumb back to its side.
        invalidate(INVALIDATION_LAYOUT);
        return;
    }
    double dx = t->getLocation(this).x - _touchStartX;
    if (t->phase() == TouchPhase::Moved) {
        // Once past the threshold the touch stays a drag, even if it returns to its start.
        if (!_dragging && std::abs(dx) >= ScrollContainer::DRAG_THRESHOLD) _dragging = true;
        if (_dragging) placeThumb(_thumbStartX + dx);
        return;
    }
    if (t->phase() != TouchPhase::Ended) return;
    _touchId = -1;
    // Copied because the touch state is cleared before the listeners of "change" run.
    bool dragged = _dragging;
    _dragging = false;
    if (dragged) {
        double middle = _padding.left + thumbTravel() / 2;
        // With padding of 2 and a travel of 66 the middle is 35: a thumb let go at 40 means on,
        // one at exactly 35 means off.
        setIsSelected(_thumb->x() > middle);
        // Needed even when the selection stays the same, as setIsSelected() then does nothing and
        // the thumb would remain where it was let go.
        invalidate(INVALIDATION_LAYOUT);
    } else {
        setIsSelected(!_selected);
    }
    // A listener may have taken the switch off the stage, hence the check.
    if (Stage* s = stage()) s->setFocus(this);
}

void ToggleSwitch::onKey(KeyboardEvent& e) {
    if (e.keyCode() != Keyboard::SPACE || !isEnabled()) return;
    setIsSelected(!_selected);
}

void ToggleSwitch::onRemovedFromStage(Event&) {
    _touchId = -1;
    // Tested before the flag is cleared, since only an interrupted drag leaves the thumb out of
    // place.
    if (_dragging) invalidate(INVALIDATION_LAYOUT);
    _dragging = false;
}

}  // namespace rt
