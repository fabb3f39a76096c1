#pragma once
// A number between a minimum and a maximum, changed one step at a time by a minus and a plus button
// and shown (and, when editable, typed) in a text input. The value is kept within the limits
// whenever the value or either limit changes; a value set between the limits is snapped to the
// nearest minimum + n x step (the limits themselves are always allowed, so a maximum off the step
// grid can be reached). When the maximum lies below the minimum, the value is the minimum. Every
// change of the value dispatches "change" (also one caused by a change of the limits; setting the
// value it already has dispatches nothing).
//
// A press on a button changes the value as the touch begins, before the touch bubbles on to the
// stepper, so the stepper's own "touch" listeners read the new value. The three sub-controls carry
// style names a theme can register for, and factories can replace them.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/Control.h"

namespace rt {

class TextInput;
class TouchEvent;
class UiButton;

class NumericStepper : public Control {
public:
    using KindSelf = NumericStepper;
    using KindBase = Control;
    using ButtonFactory = std::function<std::shared_ptr<UiButton>()>;
    using TextInputFactory = std::function<std::shared_ptr<TextInput>()>;
    using ValueFormatter = std::function<std::string(double)>;
    using ValueParser = std::function<std::optional<double>(const std::string&)>;

    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_DECREMENT_BUTTON =
        "rt-numeric-stepper-decrement-button";
    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_INCREMENT_BUTTON =
        "rt-numeric-stepper-increment-button";
    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_TEXT_INPUT = "rt-numeric-stepper-text-input";

    // Minus left, input in the middle, plus right; plus over input over minus; input with plus over
    // minus on its right.
    enum class ButtonLayoutMode { SplitHorizontal, SplitVertical, RightSideVertical };

    NumericStepper();
    ~NumericStepper() override;

    double value() const { return _value; }
    void setValue(double v);
    double minimum() const { return _minimum; }
    void setMinimum(double v);
    double maximum() const { return _maximum; }
    void setMaximum(double v);
    // 0 or less: the buttons do nothing and values are not snapped.
    double step() const { return _step; }
    void setStep(double v);
    void setIsEnabled(bool on) override;

    // One step down or up (what the buttons do).
    void decrement();
    void increment();

    const std::string& decrementButtonLabel() const { return _decrementLabel; }
    void setDecrementButtonLabel(const std::string& label);
    const std::string& incrementButtonLabel() const { return _incrementLabel; }
    void setIncrementButtonLabel(const std::string& label);
    ButtonLayoutMode buttonLayoutMode() const { return _layoutMode; }
    void setButtonLayoutMode(ButtonLayoutMode mode);
    // Between the two buttons (when they stand together) and between the input and a button.
    void setButtonGap(double v);
    void setTextInputGap(double v);

    // Factories and style names of the sub-controls; they take effect before the first validation.
    // A custom style name replaces the default one.
    void setDecrementButtonFactory(ButtonFactory factory);
    void setIncrementButtonFactory(ButtonFactory factory);
    void setTextInputFactory(TextInputFactory factory);
    void setCustomDecrementButtonStyleName(const std::string& name);
    void setCustomIncrementButtonStyleName(const std::string& name);
    void setCustomTextInputStyleName(const std::string& name);

    // How the value is written into the input and read back from what is typed.
    void setValueFormatFunction(ValueFormatter fn);
    void setValueParseFunction(ValueParser fn);
    static std::string defaultFormat(double value);
    static std::optional<double> defaultParse(const std::string& text);

    // Null until the first validation.
    UiButton* decrementButton() const { return _decrement.get(); }
    UiButton* incrementButton() const { return _increment.get(); }
    TextInput* textInput() const { return _input.get(); }

protected:
    void initialize() override;
    void draw() override;

private:
    double withinLimits(double v) const;
    double snapped(double v) const;
    void commit(double v);
    void onDecrementTouch(TouchEvent& e);
    void onIncrementTouch(TouchEvent& e);
    void onInputEnter(Event& e);
    void onInputFocusOut(Event& e);
    void takeTypedValue();
    void layoutHorizontal();
    void layoutVertical();
    void layoutRightSide();

    double _value = 0;
    double _minimum = 0;
    double _maximum = 100;
    double _step = 1;
    std::string _decrementLabel = "-";
    std::string _incrementLabel = "+";
    ButtonLayoutMode _layoutMode = ButtonLayoutMode::SplitHorizontal;
    double _buttonGap = 0;
    double _textInputGap = 0;
    ButtonFactory _decrementFactory;
    ButtonFactory _incrementFactory;
    TextInputFactory _inputFactory;
    std::string _decrementStyleName = DEFAULT_CHILD_STYLE_NAME_DECREMENT_BUTTON;
    std::string _incrementStyleName = DEFAULT_CHILD_STYLE_NAME_INCREMENT_BUTTON;
    std::string _inputStyleName = DEFAULT_CHILD_STYLE_NAME_TEXT_INPUT;
    ValueFormatter _format;
    ValueParser _parse;
    std::shared_ptr<UiButton> _decrement;
    std::shared_ptr<UiButton> _increment;
    std::shared_ptr<TextInput> _input;
};

}  // namespace rt
