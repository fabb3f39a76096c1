/*
 * Keeps a number within limits and shows it in a text input with a button for each direction. A
 * button press, typed text, setValue() and a moved limit all end in commit(), which stores the
 * value, marks the display stale and dispatches the change. Requested values are snapped to the
 * step grid and then clamped; a moved limit only clamps. The text is written later, in draw(), and
 * not while the input has focus. The sub-controls exist only after initialize(), so code that can
 * run earlier checks them for null.
 */
#include "ui/NumericStepper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "display/TouchEvent.h"
#include "ui/TextInput.h"
#include "ui/UiButton.h"
#include "ui/UiEvents.h"

namespace rt {
namespace {

// Removes the noise that repeated floating-point steps leave (0.1 + 0.2 and the like).
double tidy(double v) {
    // Rounds to nine decimals, so 0.30000000000000004 becomes 0.3. For a value so large that v *
    // 1e9 overflows to infinity, the comparison below fails and v comes back unchanged.
    double nearest = std::round(v * 1e9) / 1e9;
    return std::abs(nearest - v) < 1e-9 * std::max(1.0, std::abs(v)) ? nearest : v;
}

// Only the start of a touch counts, so holding or releasing a button does not step again.
bool beganOn(const TouchEvent& e, const DisplayObject* target) {
    return e.getTouch(target, TouchPhase::Began) != nullptr;
}

}  // namespace

NumericStepper::NumericStepper() = default;
NumericStepper::~NumericStepper() = default;

double NumericStepper::withinLimits(double v) const {
    // This test must come first: std::clamp has undefined behaviour when its lower bound exceeds
    // the upper one.
    if (_maximum < _minimum) return _minimum;
    return std::clamp(v, _minimum, _maximum);
}

double NumericStepper::snapped(double v) const {
    // The first test also keeps a step of 0 out of the division below. Without the exemption for
    // the limits, a maximum of 10 on a grid of 0, 3, 6, 9 would be pulled back to 9.
    if (!(_step > 0) || v == _minimum || v == _maximum) return v;
    // The grid starts at the minimum, not at 0: with a minimum of 1 and a step of 5, the value 8
    // is 1.4 steps up, rounds to 1 and gives 6.
    double steps = std::round((v - _minimum) / _step);
    return tidy(_minimum + steps * _step);
}

void NumericStepper::commit(double v) {
    if (v == _value) return;
    // The value is stored before the event goes out, so listeners read the new one.
    _value = v;
    invalidate(INVALIDATION_DATA);
    dispatchEventWith(UiEvents::CHANGE);
}

void NumericStepper::setValue(double v) {
    // NaN is turned away here because it would pass through the comparisons and end up as the
    // value.
    if (std::isnan(v)) return;
    // Clamping comes last because snapping can round past a limit: with limits 0 and 11 and a step
    // of 4, 10.5 snaps to 12 and is brought back to 11.
    commit(withinLimits(snapped(v)));
}

void NumericStepper::setMinimum(double v) {
    if (std::isnan(v) || v == _minimum) return;
    _minimum = v;
    invalidate(INVALIDATION_DATA);
    // The value is clamped but not snapped to the grid that now starts at the new minimum. With a
    // step of 5, a value of 10 stays 10 when the minimum moves from 0 to 3; the next increment
    // asks for 15 and lands on 13.
    commit(withinLimits(_value));
}

void NumericStepper::setMaximum(double v) {
    if (std::isnan(v) || v == _maximum) return;
    _maximum = v;
    invalidate(INVALIDATION_DATA);
    commit(withinLimits(_value));
}

void NumericStepper::setStep(double v) {
    if (std::isnan(v)) return;
    // The present value stays as it is; the new step applies from the next setValue().
    _step = v;
}

void NumericStepper::setIsEnabled(bool on) {
    Control::setIsEnabled(on);
    // The buttons and the input are null until initialize(); draw() passes the state on again,
    // which covers a call made before that.
    for (UiButton* b : {_decrement.get(), _increment.get()}) {
        if (b) b->setIsEnabled(on);
    }
    if (_input) _input->setIsEnabled(on);
}

void NumericStepper::decrement() {
    if (!isEnabled() || !(_step > 0)) return;
    // At the minimum the request is clamped back to the same value, so commit() dispatches
    // nothing.
    setValue(_value - _step);
}

void NumericStepper::increment() {
    if (!isEnabled() || !(_step > 0)) return;
    // With limits 0 and 11 and a step of 4, stepping up gives 4, 8, 11. Stepping down from 11 asks
    // for 7, which snaps to 8, so the value returns to the grid.
    setValue(_value + _step);
}

void NumericStepper::setDecrementButtonLabel(const std::string& label) {
    _decrementLabel = label;
    invalidate(INVALIDATION_STYLES);
}
void NumericStepper::setIncrementButtonLabel(const std::string& label) {
    _incrementLabel = label;
    invalidate(INVALIDATION_STYLES);
}
void NumericStepper::setButtonLayoutMode(ButtonLayoutMode mode) {
    _layoutMode = mode;
    invalidate(INVALIDATION_LAYOUT);
}
void NumericStepper::setButtonGap(double v) {
    _buttonGap = v;
    invalidate(INVALIDATION_LAYOUT);
}
void NumericStepper::setTextInputGap(double v) {
    _textInputGap = v;
    invalidate(INVALIDATION_LAYOUT);
}

void NumericStepper::setDecrementButtonFactory(ButtonFactory factory) {
    _decrementFactory = std::move(factory);
}
void NumericStepper::setIncrementButtonFactory(ButtonFactory factory) {
    _incrementFactory = std::move(factory);
}
void NumericStepper::setTextInputFactory(TextInputFactory factory) {
    _inputFactory = std::move(factory);
}
void NumericStepper::setCustomDecrementButtonStyleName(const std::string& name) {
    _decrementStyleName = name;
}
void NumericStepper::setCustomIncrementButtonStyleName(const std::string& name) {
    _incrementStyleName = name;
}
void NumericStepper::setCustomTextInputStyleName(const std::string& name) {
    _inputStyleName = name;
}

void NumericStepper::setValueFormatFunction(ValueFormatter fn) {
    _format = std::move(fn);
    invalidate(INVALIDATION_DATA);
}

void NumericStepper::setValueParseFunction(ValueParser fn) {
    // Nothing is invalidated, since the parser is used only when typed text is taken over.
    _parse = std::move(fn);
}

std::string NumericStepper::defaultFormat(double value) {
    // Whole numbers are written in full, where the format below would turn 12345678901 into an
    // exponent form. The bound keeps the cast well inside the range of long long.
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
}

std::optional<double> NumericStepper::defaultParse(const std::string& text) {
    // Only spaces are trimmed, and a text of nothing else gives no value.
    auto begin = text.find_first_not_of(' ');
    auto end = text.find_last_not_of(' ');
    if (begin == std::string::npos) return std::nullopt;
    double v = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    auto [ptr, ec] = std::from_chars(first, last, v);
    // The number must fill the whole trimmed text, so "12a" is refused. The finite test is needed
    // because from_chars also accepts "inf" and "nan".
    if (ec != std::errc() || ptr != last || !std::isfinite(v)) return std::nullopt;
    return v;
}

void NumericStepper::initialize() {
    _decrement = _decrementFactory ? _decrementFactory() : nullptr;
    // A factory that returns null falls back to the default control, so the later code can use all
    // three without checks.
    if (!_decrement) _decrement = std::make_shared<UiButton>();
    _decrement->setStyleName(_decrementStyleName);
    _decrement->addEventListener(Events::TOUCH, this, &NumericStepper::onDecrementTouch);

    _increment = _incrementFactory ? _incrementFactory() : nullptr;
    if (!_increment) _increment = std::make_shared<UiButton>();
    _increment->setStyleName(_incrementStyleName);
    _increment->addEventListener(Events::TOUCH, this, &NumericStepper::onIncrementTouch);

    _input = _inputFactory ? _inputFactory() : nullptr;
    if (!_input) _input = std::make_shared<TextInput>();
    _input->setStyleName(_inputStyleName);
    _input->addEventListener(UiEvents::ENTER, this, &NumericStepper::onInputEnter);
    _input->addEventListener(UiEvents::FOCUS_OUT, this, &NumericStepper::onInputFocusOut);

    addChild(_decrement);
    addChild(_input);
    addChild(_increment);
}

void NumericStepper::onDecrementTouch(TouchEvent& e) {
    if (beganOn(e, _decrement.get())) decrement();
}

void NumericStepper::onIncrementTouch(TouchEvent& e) {
    if (beganOn(e, _increment.get())) increment();
}

void NumericStepper::onInputEnter(Event&) {
    takeTypedValue();
}
void NumericStepper::onInputFocusOut(Event&) {
    takeTypedValue();
}

void NumericStepper::takeTypedValue() {
    // An unreadable text leaves the value alone. One that snaps back to the present value, such as
    // 7.4 at value 7 with step 1, makes commit() do nothing, which is why the redraw is requested
    // separately below.
    auto parsed = _parse ? _parse(_input->text()) : defaultParse(_input->text());
    if (parsed) setValue(*parsed);
    // Whatever was typed, the input shows the value in force.
    invalidate(INVALIDATION_DATA);
}

void NumericStepper::draw() {
    _decrement->setLabel(_decrementLabel);
    _increment->setLabel(_incrementLabel);
    for (UiButton* b : {_decrement.get(), _increment.get()}) b->setIsEnabled(isEnabled());
    _input->setIsEnabled(isEnabled());
    // Skipping a focused input keeps a redraw from overwriting what is being typed.
    if (isInvalid(INVALIDATION_DATA) && !_input->hasFocus()) {
        _input->setText(_format ? _format(_value) : defaultFormat(_value));
    }
    switch (_layoutMode) {
        case ButtonLayoutMode::SplitHorizontal:
            layoutHorizontal();
            break;
        case ButtonLayoutMode::SplitVertical:
            layoutVertical();
            break;
        case ButtonLayoutMode::RightSideVertical:
            layoutRightSide();
            break;
    }
}

void NumericStepper::layoutHorizontal() {
    // NaN drops the size given by the last layout, so the input is measured at its own size again.
    _input->setWidth(NaN);
    _input->setHeight(NaN);
    double decW = _decrement->width(), incW = _increment->width();
    double buttonsW = decW + incW + 2 * _textInputGap;
    double h = std::max({_decrement->height(), _increment->height(), _input->height()});
    setSizeInternal(buttonsW + _input->width(), h);
    // The actual size may differ from the measured one, and the input takes up the difference.
    // With buttons 30 wide, gaps of 5 and a width of 200, the input is 130 wide at x 35 and the
    // plus button stands at 170.
    double aw = actualWidth(), ah = actualHeight();
    _decrement->setPosition(0, (ah - _decrement->height()) / 2);
    _input->setSize(std::max(0.0, aw - buttonsW), ah);
    _input->setPosition(decW + _textInputGap, 0);
    _increment->setPosition(aw - incW, (ah - _increment->height()) / 2);
}

void NumericStepper::layoutVertical() {
    _input->setWidth(NaN);
    _input->setHeight(NaN);
    double decH = _decrement->height(), incH = _increment->height();
    double buttonsH = decH + incH + 2 * _textInputGap;
    double w = std::max({_decrement->width(), _increment->width(), _input->width()});
    setSizeInternal(w, buttonsH + _input->height());
    double aw = actualWidth(), ah = actualHeight();
    _increment->setPosition((aw - _increment->width()) / 2, 0);
    // With buttons 20 high, gaps of 5 and a height of 100, the input gets 50 at y 25 and the minus
    // button stands at 80.
    _input->setSize(aw, std::max(0.0, ah - buttonsH));
    _input->setPosition(0, incH + _textInputGap);
    _decrement->setPosition((aw - _decrement->width()) / 2, ah - decH);
}

void NumericStepper::layoutRightSide() {
    _input->setWidth(NaN);
    _input->setHeight(NaN);
    double buttonsW = std::max(_decrement->width(), _increment->width());
    double buttonsH = _decrement->height() + _buttonGap + _increment->height();
    setSizeInternal(_input->width() + _textInputGap + buttonsW, std::max(buttonsH, _input->height()));
    double aw = actualWidth(), ah = actualHeight();
    _input->setSize(std::max(0.0, aw - _textInputGap - buttonsW), ah);
    _input->setPosition(0, 0);
    // The buttons share the height left by their gap: a height of 50 and a gap of 2 give 24 each,
    // with the minus button at y 26.
    double half = (ah - _buttonGap) / 2;
    _increment->setPosition(aw - buttonsW, 0);
    _increment->setHeight(half);
    _decrement->setPosition(aw - buttonsW, half + _buttonGap);
    _decrement->setHeight(half);
}

}  // namespace rt
