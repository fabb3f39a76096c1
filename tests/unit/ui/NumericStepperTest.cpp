/*
 * Checks a numeric stepper's rules for its value and then its behaviour under touch and typing. A
 * value is brought to the nearest step and then held between minimum and maximum, and CHANGE
 * follows when the result differs from the old value. The first tests drive a bare stepper by its
 * setters; the StepperOnStage tests reach it through its buttons, its text input and the stage's
 * keys. A new stepper runs from 0 to 100, so a test that needs higher values raises the maximum
 * before setting them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "display/Keyboard.h"
#include "display/TouchEvent.h"
#include "ui/NumericStepper.h"
#include "ui/TextInput.h"
#include "ui/UiButton.h"
#include "ui/UiEvents.h"

namespace {

using rt::NumericStepper;

struct ChangeLog {
    std::vector<double> values;
    // The listener keeps the log's address and a reference to the stepper, so both must still
    // exist whenever the value changes.
    void attach(NumericStepper& s) {
        s.addEventListener(rt::UiEvents::CHANGE, [this, &s](rt::Event&) { values.push_back(s.value()); });
    }
};

struct ClampCase {
    double minimum, maximum, step, set, expected;
};

class StepperClamp : public ::testing::TestWithParam<ClampCase> {};

// Snapping comes before clamping: with a step of 100, 560 goes to 600 and is then cut to the
// maximum of 575. That order is what makes a maximum off the grid reachable. A value half way,
// such as 250, goes up to 300, and when the limits contradict each other the minimum wins.
TEST_P(StepperClamp, SetValueKeepsWithinLimitsAndOnTheStepGrid) {
    const ClampCase& c = GetParam();
    NumericStepper s;
    s.setMaximum(c.maximum);
    s.setMinimum(c.minimum);
    s.setStep(c.step);
    s.setValue(c.set);
    EXPECT_DOUBLE_EQ(s.value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StepperClamp,
    ::testing::Values(ClampCase{100, 500, 100, 300, 300},   // on the grid
                      ClampCase{100, 500, 100, 1000, 500},  // above the maximum
                      ClampCase{100, 500, 100, 0, 100},     // below the minimum
                      ClampCase{100, 575, 100, 575, 575},   // a maximum off the grid is reachable
                      ClampCase{100, 575, 100, 560, 575},   // snapped to the grid, then clamped
                      ClampCase{100, 575, 100, 475, 500},   // halfway rounds up
                      ClampCase{100, 575, 100, 440, 400},   // to the nearest grid value
                      ClampCase{0, 900, 100, 250, 300},     // grid from a minimum of 0
                      ClampCase{0, 1, 0.1, 0.3, 0.3},       // no floating-point noise
                      ClampCase{5, 50, 0, 17.5, 17.5},      // no step: no snapping
                      ClampCase{200, 100, 50, 150, 200}));  // maximum below minimum: the minimum

TEST(NumericStepper, NotANumberIsIgnored) {
    NumericStepper s;
    s.setValue(40);
    s.setValue(std::nan(""));
    // A NaN limit leaves the default limits of 0 and 100 as they are.
    s.setMinimum(std::nan(""));
    s.setMaximum(std::nan(""));
    EXPECT_DOUBLE_EQ(s.value(), 40);
    EXPECT_DOUBLE_EQ(s.minimum(), 0);
    EXPECT_DOUBLE_EQ(s.maximum(), 100);
}

TEST(NumericStepper, ChangeForEveryValueChangeAndNotForTheSameValue) {
    NumericStepper s;
    ChangeLog log;
    log.attach(s);
    s.setValue(10);
    s.setValue(10);
    s.setValue(11);
    // The log gets the value after clamping, so 1000 is reported as 100, and setting 100
    // afterwards is no change.
    s.setValue(1000);  // clamped to 100
    s.setValue(100);   // already 100
    EXPECT_EQ(log.values, (std::vector<double>{10, 11, 100}));
}

TEST(NumericStepper, LimitChangesThatMoveTheValueDispatchChange) {
    NumericStepper s;
    // Raised before the value is set, since the default maximum would hold 300 down to 100.
    s.setMaximum(900);
    s.setStep(100);
    s.setValue(300);
    ChangeLog log;
    // Attached after the set-up, so the log holds just the changes caused by the limits.
    log.attach(s);
    s.setMaximum(200);  // value follows the maximum down
    s.setMaximum(800);  // the value stays where it is
    s.setMinimum(250);  // value follows the minimum up
    // Lowering the minimum leaves the value at 250. It is not snapped again, though 250 is off the
    // 100-point grid.
    s.setMinimum(0);
    EXPECT_EQ(log.values, (std::vector<double>{200, 250}));
    EXPECT_DOUBLE_EQ(s.value(), 250);
}

TEST(NumericStepper, StepsMoveByTheStepAndStopAtTheLimits) {
    NumericStepper s;
    s.setMinimum(100);
    s.setMaximum(575);  // a balance of 1,150 in a 100-chip room
    s.setStep(100);
    s.setValue(100);
    std::vector<double> seen;
    for (int i = 0; i < 7; ++i) {
        s.increment();
        seen.push_back(s.value());
    }
    // From 500 the next step would be 600, so the stepper stops at 575, and further steps leave it
    // there.
    EXPECT_EQ(seen, (std::vector<double>{200, 300, 400, 500, 575, 575, 575}));
    s.decrement();
    // 575 - 100 is 475, whose nearest grid value is 500, so the way down returns to the grid.
    EXPECT_DOUBLE_EQ(s.value(), 500);
    // Four steps reach the minimum; the other six must have no effect.
    for (int i = 0; i < 10; ++i) s.decrement();
    EXPECT_DOUBLE_EQ(s.value(), 100);
}

TEST(NumericStepper, DisabledStepperDoesNotStepAndDisablesItsParts) {
    NumericStepper s;
    s.setValue(50);
    // Creates the buttons and the text input, which are asked for below.
    s.validate();
    s.setIsEnabled(false);
    s.increment();
    EXPECT_DOUBLE_EQ(s.value(), 50);
    EXPECT_FALSE(s.decrementButton()->isEnabled());
    EXPECT_FALSE(s.incrementButton()->isEnabled());
    EXPECT_FALSE(s.textInput()->isEnabled());
    s.setIsEnabled(true);
    // Enabling reaches the parts at once, with no validate() in between.
    EXPECT_TRUE(s.incrementButton()->isEnabled());
    s.setValue(60);  // code may still set the value of a disabled stepper
    EXPECT_DOUBLE_EQ(s.value(), 60);
}

// Puts a stepper from 100 to 500 with a step of 100 on the stage. The buttons get 40 by 40 skins
// so that they have an area to tap, and validate() places them before a test looks up their
// centres.
class StepperOnStage : public uitest::UiTest {
protected:
    StepperOnStage() : stepper(std::make_shared<NumericStepper>()) {
        stepper->setDecrementButtonFactory([] {
            auto b = std::make_shared<rt::UiButton>();
            b->setDefaultSkin(skin(40, 40));
            return b;
        });
        stepper->setIncrementButtonFactory([] {
            auto b = std::make_shared<rt::UiButton>();
            b->setDefaultSkin(skin(40, 40));
            return b;
        });
        stepper->setMinimum(100);
        stepper->setMaximum(500);
        stepper->setStep(100);
        stepper->setValue(100);
        stepper->setPosition(20, 30);
        stage.addChild(stepper);
        stepper->validate();
    }
    std::shared_ptr<NumericStepper> stepper;
};

TEST_F(StepperOnStage, ButtonsStepAndTheStepperHearsTheTouchAfterTheValueChange) {
    std::vector<std::string> seen;
    // The touches land on the buttons and reach this listener on the stepper that contains them.
    // Phase and value are logged together to show which came first.
    stepper->addEventListener(rt::Events::TOUCH, [&](rt::Event& e) {
        auto& t = static_cast<rt::TouchEvent&>(e);
        if (auto* touch = t.getTouch(stepper.get())) {
            seen.push_back(std::string(rt::toString(touch->phase())) + "@" +
                           std::to_string(int(stepper->value())));
        }
    });
    rt::Point plus = centreOf(*stepper->incrementButton());
    tap(plus.x, plus.y);
    tap(plus.x, plus.y);
    rt::Point minus = centreOf(*stepper->decrementButton());
    tap(minus.x, minus.y);
    // The value has already changed when "began" arrives, so the button steps on the press and not
    // on the release, and it does so before the stepper's own listeners run.
    EXPECT_EQ(seen, (std::vector<std::string>{"began@200", "ended@200", "began@300", "ended@300", "began@200",
                                              "ended@200"}));
}

TEST_F(StepperOnStage, ShowsTheValueInItsTextInput) {
    rt::Point plus = centreOf(*stepper->incrementButton());
    tap(plus.x, plus.y);
    // The text follows the value at the next validate.
    stepper->validate();
    EXPECT_EQ(stepper->textInput()->text(), "200");
    // The new maximum pulls the value down from 200 to 150, and the text has to show that too.
    stepper->setMaximum(150);
    stepper->validate();
    EXPECT_EQ(stepper->textInput()->text(), "150");
}

TEST_F(StepperOnStage, TypedValueIsTakenWithinTheLimitsOnEnter) {
    auto* input = stepper->textInput();
    input->setFocus();
    ASSERT_TRUE(input->hasFocus());
    stage.dispatchTextInput("0");  // "100" + "0" = "1000"
    // ENTER takes over the typed text: 1000 is cut to the maximum of 500.
    stage.dispatchKey(rt::Events::KEY_DOWN, rt::Keyboard::ENTER);
    EXPECT_DOUBLE_EQ(stepper->value(), 500);
    input->setText("abc");
    // Text that is no number leaves the value as it was.
    stage.dispatchKey(rt::Events::KEY_DOWN, rt::Keyboard::ENTER);
    EXPECT_DOUBLE_EQ(stepper->value(), 500);
    input->clearFocus();
    stepper->validate();
    // Leaving the field puts the current value back in place of the rejected "abc".
    EXPECT_EQ(input->text(), "500");
}

TEST_F(StepperOnStage, DisabledStepperButtonsDoNothingButTouchesStillReachTheStepper) {
    int touches = 0;
    stepper->addEventListener(rt::Events::TOUCH, [&](rt::Event&) { ++touches; });
    stepper->setIsEnabled(false);
    rt::Point plus = centreOf(*stepper->incrementButton());
    tap(plus.x, plus.y);
    EXPECT_DOUBLE_EQ(stepper->value(), 100);
    // One touch for the press and one for the release: disabling stops the step, not the dispatch
    // to listeners on the stepper.
    EXPECT_EQ(touches, 2);
}

// How the ante panel drives its two steppers: limits and enabling follow the touches that end.
TEST_F(StepperOnStage, AntePanelFlowWithABalanceOf1000) {
    const double balance = 1000, minAnte = 100;
    auto& ante = *stepper;
    auto pairPlus = std::make_shared<NumericStepper>();
    pairPlus->setMinimum(0);
    // The second stepper may at first take all that the smallest ante leaves: 1000 - 100 = 900.
    pairPlus->setMaximum(balance - minAnte);
    pairPlus->setStep(minAnte);
    pairPlus->setValue(0);
    pairPlus->setPosition(20, 200);
    stage.addChild(pairPlus);
    pairPlus->validate();
    ante.addEventListener(rt::Events::TOUCH, [&](rt::Event& e) {
        // Acts on the end of a touch only. The button stepped when the touch began, so
        // ante.value() is already the new one.
        if (!static_cast<rt::TouchEvent&>(e).getTouch(&ante, rt::TouchPhase::Ended)) return;
        // What is left of half the balance after the ante: at 500 nothing, which disables the
        // second stepper; at 300 it is 200, which becomes its maximum.
        double r = std::floor(balance / 2 - ante.value());
        if (r <= 0) {
            pairPlus->setValue(0);
            pairPlus->setMinimum(0);
            pairPlus->setIsEnabled(false);
        } else {
            pairPlus->setIsEnabled(true);
            pairPlus->setMaximum(r);
            pairPlus->setStep(minAnte);
        }
    });
    EXPECT_DOUBLE_EQ(ante.maximum(), 500);
    // Still the starting maximum, because the listener has not yet seen a touch end.
    EXPECT_DOUBLE_EQ(pairPlus->maximum(), 900);
    rt::Point plus = centreOf(*ante.incrementButton());
    // Four steps of 100 lead from 100 to the maximum of 500.
    for (int i = 0; i < 4; ++i) tap(plus.x, plus.y);
    EXPECT_DOUBLE_EQ(ante.value(), 500);
    EXPECT_FALSE(pairPlus->isEnabled());
    rt::Point minus = centreOf(*ante.decrementButton());
    tap(minus.x, minus.y);
    tap(minus.x, minus.y);
    EXPECT_DOUBLE_EQ(ante.value(), 300);
    // Two steps back are enough to show that the second stepper is enabled again and not left off
    // for good.
    EXPECT_TRUE(pairPlus->isEnabled());
    EXPECT_DOUBLE_EQ(pairPlus->maximum(), 200);
}

}  // namespace
