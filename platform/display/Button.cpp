/*
 * Draws itself through one inner container that holds the picture and, once needed, a label, so
 * the pressed shrink and the disabled fade affect both while the button's own box stays put. A
 * change of state, picture or size stores its value and then runs refresh(), which derives the
 * whole look from the fields. The box of _w by _h, in the button's unscaled points, serves hit
 * testing, bounds and the release test alike.
 */
#include "display/Button.h"

#include "display/Events.h"
#include "display/Image.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "display/TouchEvent.h"

namespace rt {

// The box is measured from the up picture here; later picture changes keep it. _w and _h must read
// _up, as the parameter has been moved from by then, and _up is declared before them.
Button::Button(std::shared_ptr<Texture> upState, std::string text, std::shared_ptr<Texture> downState,
               std::shared_ptr<Texture> disabledState)
    : _up(std::move(upState)),
      _down(std::move(downState)),
      _disabled(std::move(disabledState)),
      _text(std::move(text)),
      _w(_up ? _up->width() : 0),
      _h(_up ? _up->height() : 0) {
    _contents = std::make_shared<Sprite>();
    _body = std::make_shared<Image>(_up);
    _contents->addChild(_body);
    addChild(_contents);
    if (!_text.empty()) label();
    addEventListener(Events::TOUCH, this, &Button::onTouch);
    refresh();
}

Button::~Button() = default;

void Button::setEnabled(bool on) {
    if (_enabled == on) return;
    _enabled = on;
    setState(on ? State::Up : State::Disabled);
}

void Button::setText(std::string text) {
    _text = std::move(text);
    // An empty text creates no label, but an existing label still receives it so the old words
    // disappear.
    if (_label || !_text.empty()) label().setText(_text);
}

void Button::setTextFormat(const TextFormat& format) {
    _format = format;
    if (_label) _label->setFormat(_format);
}

Rectangle Button::textBounds() const {
    return _textBounds.value_or(Rectangle(0, 0, _w, _h));
}

void Button::setTextBounds(const Rectangle& r) {
    _textBounds = r;
    refresh();
}

void Button::setUpState(std::shared_ptr<Texture> t) {
    _up = std::move(t);
    refresh();
}
void Button::setDownState(std::shared_ptr<Texture> t) {
    _down = std::move(t);
    refresh();
}
void Button::setDisabledState(std::shared_ptr<Texture> t) {
    _disabled = std::move(t);
    refresh();
}

void Button::setWidth(double w) {
    // The scale stays as it is and the box changes: at scaleX 2, a width of 200 gives _w = 100.
    _w = scaleX() != 0 ? w / scaleX() : w;
    refresh();
}

void Button::setHeight(double h) {
    _h = scaleY() != 0 ? h / scaleY() : h;
    refresh();
}

TextField& Button::label() {
    if (!_label) {
        Rectangle b = textBounds();
        _label = std::make_shared<TextField>(b.width, b.height, _text);
        _label->setFormat(_format);
        _label->setTouchable(false);
        _contents->addChild(_label);
        refresh();
    }
    return *_label;
}

DisplayObject* Button::hitTest(const Point& local) {
    if (!visible() || !touchable()) return nullptr;
    // The whole button is the target, whatever its pictures and label cover.
    return Rectangle(0, 0, _w, _h).contains(local) ? this : nullptr;
}

Rectangle Button::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformBounds(Rectangle(0, 0, _w, _h));
}

void Button::onTouch(TouchEvent& e) {
    if (!_enabled) return;
    const Touch* touch = e.getTouch(this);
    if (!touch) {
        if (_state == State::Down && e.getTouches(nullptr).empty()) setState(State::Up);
        return;
    }
    Point p = touch->getLocation(this);
    bool over = Rectangle(0, 0, _w, _h).contains(p);
    switch (touch->phase()) {
        case TouchPhase::Began:
            setState(State::Down);
            break;
        case TouchPhase::Moved:
            setState(over ? State::Down : State::Up);
            break;
        case TouchPhase::Ended: {
            // Worked out before setState(), which overwrites the state it reads. The state is back
            // to Up before listeners run, so one that disables the button is not overruled
            // afterwards.
            bool trigger = _state == State::Down && over && !touch->cancelled();
            setState(State::Up);
            if (trigger) dispatchEventWith(Events::TRIGGERED, true);
            break;
        }
        default:
            break;
    }
}

void Button::setState(State s) {
    if (_state == s) return;
    _state = s;
    refresh();
}

void Button::refresh() {
    if (!_body) return;
    const std::shared_ptr<Texture>* tex = &_up;
    if (_state == State::Down && _down) tex = &_down;
    if (_state == State::Disabled && _disabled) tex = &_disabled;
    _body->setTexture(*tex);
    _body->readjustSize(_w, _h);
    double s = _state == State::Down ? _scaleWhenDown : 1;
    _contents->setScale(s);
    // Keeps the shrunken content centred: with s = 0.9 and _w = 100 it starts at 5 and ends at 95.
    _contents->setPosition((1 - s) / 2 * _w, (1 - s) / 2 * _h);
    // Without a disabled picture the up picture is still showing, so the fade marks the state.
    _contents->setAlpha(_state == State::Disabled && !_disabled ? _alphaWhenDisabled : 1);
    if (_label) {
        Rectangle b = textBounds();
        _label->setPosition(b.x, b.y);
        _label->setWidth(b.width);
        _label->setHeight(b.height);
        _label->setText(_text);
    }
}

}  // namespace rt
