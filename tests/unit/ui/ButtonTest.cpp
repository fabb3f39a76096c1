/*
 * Checks the button controls through simulated touches: which skin and label format a state
 * selects, how far the touch area reaches, when a release counts as a trigger, how toggling is
 * reported, and where icon and label are placed. Property changes are followed by validate() where
 * a test reads skins or layout, while the state is read straight after a touch. Two parameterised
 * suites cover the combinations of state and selection, and the scales.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "ui/ToggleButton.h"
#include "ui/UiButton.h"
#include "ui/UiEvents.h"

namespace {

using rt::ButtonState;
using rt::ToggleButton;
using rt::UiButton;

class ButtonTest : public uitest::UiTest {
protected:
    // Positions the button, puts it on the stage and validates it, so it has been laid out before
    // a touch arrives. With the default place and a 60 x 60 skin it covers 100 to 160 on both
    // axes, which is why the tests press at (130, 130), its centre. The type is deduced from the
    // argument, so a ToggleButton comes back as one.
    template <class B = UiButton>
    std::shared_ptr<B> place(std::shared_ptr<B> b, double x = 100, double y = 100) {
        b->setPosition(x, y);
        stage.addChild(b);
        b->validate();
        return b;
    }
};

rt::TextFormat format(std::uint32_t color) {
    return rt::TextFormat("Face", 20, color);
}

// The skin and label format a plain button shows per state, as the theme gives them.
struct SkinCase {
    // Becomes the last part of the test's name, so it must be unique and made of characters
    // GoogleTest allows there.
    const char* name;
    bool selected;
    bool enabled;
    bool pressed;
    // One of the keys of the skins map in the test body.
    const char* expectedSkin;
    std::uint32_t expectedColor;
};

class ButtonSkins : public ButtonTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(ButtonSkins, ChosenByStateAndSelection) {
    const SkinCase& c = GetParam();
    // The skins have the same size but are separate objects, so comparing pointers tells which one
    // was chosen.
    std::map<std::string, std::shared_ptr<rt::Quad>> skins;
    for (const char* n : {"up", "down", "disabled", "selectedUp", "selectedDisabled"})
        skins[n] = skin(60, 60);
    auto b = std::make_shared<ToggleButton>("Deal");
    b->setDefaultSkin(skins["up"]);
    b->setDownSkin(skins["down"]);
    b->setDisabledSkin(skins["disabled"]);
    b->setDefaultSelectedSkin(skins["selectedUp"]);
    b->setSelectedDisabledSkin(skins["selectedDisabled"]);
    b->setDefaultLabelFormat(format(0x1A1816));
    b->setDisabledLabelFormat(format(0x8A8A8A));
    b->setSelectedDisabledLabelFormat(format(0x8A8A8A));
    // Taps no longer flip the selection, so it comes from setIsSelected() alone.
    b->setIsToggle(false);
    place(b);
    b->setIsSelected(c.selected);
    b->setIsEnabled(c.enabled);
    // The touch begins and is not ended, so the button is still held down when its skin is read.
    if (c.pressed) touch(rt::TouchPhase::Began, 130, 130);
    b->validate();
    EXPECT_EQ(b->currentSkin(), skins[c.expectedSkin].get());
    ASSERT_NE(b->currentLabelFormat(), nullptr);
    EXPECT_EQ(b->currentLabelFormat()->color, c.expectedColor);
    // Looks at the renderer as well: choosing the right format is of no use if it is not passed on
    // to the label.
    auto* label = dynamic_cast<uitest::FixedTextRenderer*>(b->labelRenderer());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->formatInForce().color, c.expectedColor);
}

// There is no label format for the pressed or the plain selected state, so those cases expect the
// default colour 0x1A1816. The generator at the end turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonSkins,
    ::testing::Values(SkinCase{"Up", false, true, false, "up", 0x1A1816},
                      SkinCase{"Down", false, true, true, "down", 0x1A1816},
                      SkinCase{"Disabled", false, false, false, "disabled", 0x8A8A8A},
                      SkinCase{"SelectedUp", true, true, false, "selectedUp", 0x1A1816},
                      // no selected down skin: the default selected one
                      SkinCase{"SelectedDown", true, true, true, "selectedUp", 0x1A1816},
                      SkinCase{"SelectedDisabled", true, false, false, "selectedDisabled", 0x8A8A8A}),
    [](const ::testing::TestParamInfo<SkinCase>& p) { return std::string(p.param.name); });

// With scale s the theme gives a plain button a 60s skin, minimum size 60s and touch area 88s.
class ButtonTouchArea : public ButtonTest, public ::testing::WithParamInterface<double> {};

TEST_P(ButtonTouchArea, MeasuresAtLeastTheMinimumAndReactsWithinTheTouchArea) {
    double s = GetParam();
    auto b = std::make_shared<UiButton>();
    b->setDefaultSkin(skin(60 * s, 60 * s));
    b->setMinWidth(60 * s);
    b->setMinHeight(60 * s);
    b->setMinTouchWidth(88 * s);
    b->setMinTouchHeight(88 * s);
    int triggered = 0;
    b->addEventListener(rt::UiEvents::TRIGGERED, [&](rt::Event&) { ++triggered; });
    place(b, 200, 200);
    EXPECT_DOUBLE_EQ(b->width(), 60 * s);
    EXPECT_DOUBLE_EQ(b->height(), 60 * s);
    double margin = 14 * s;  // (88 - 60) / 2
    tap(200 - margin + 0.5, 200 - margin + 0.5);
    tap(200 + 60 * s + margin - 0.5, 200 + 60 * s + margin - 0.5);
    EXPECT_EQ(triggered, 2);
    tap(200 - margin - 1, 200 + 30 * s);
    tap(200 + 30 * s, 200 + 60 * s + margin + 1);
    EXPECT_EQ(triggered, 2);
}

INSTANTIATE_TEST_SUITE_P(Scales, ButtonTouchArea, ::testing::Values(1.0, 1.5));

TEST_F(ButtonTest, TriggersOnlyWhenReleasedOverIt) {
    auto b = place(std::make_shared<UiButton>("OK"));
    b->setDefaultSkin(skin(60, 60));
    b->validate();
    int triggered = 0;
    b->addEventListener(rt::UiEvents::TRIGGERED, [&](rt::Event&) { ++triggered; });
    touch(rt::TouchPhase::Began, 130, 130);
    EXPECT_EQ(b->currentState(), ButtonState::Down);
    // Sliding off while still pressed brings the state back to Up, and a release out there must
    // not trigger.
    touch(rt::TouchPhase::Moved, 300, 300);
    EXPECT_EQ(b->currentState(), ButtonState::Up);
    touch(rt::TouchPhase::Ended, 300, 300);
    EXPECT_EQ(triggered, 0);
    clock->advance(1000);
    touch(rt::TouchPhase::Began, 130, 130);
    touch(rt::TouchPhase::Moved, 300, 300);
    touch(rt::TouchPhase::Moved, 140, 140);  // back over it
    EXPECT_EQ(b->currentState(), ButtonState::Down);
    touch(rt::TouchPhase::Ended, 140, 140);
    EXPECT_EQ(triggered, 1);
    // The same tap on a disabled button leaves the count where it was.
    b->setIsEnabled(false);
    tap(130, 130);
    EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonTest, HoverStateFollowsThePointer) {
    auto b = place(std::make_shared<UiButton>());
    b->setDefaultSkin(skin(60, 60));
    auto hover = skin(60, 60);
    b->setHoverSkin(hover);
    touch(rt::TouchPhase::Hover, 130, 130);
    // The state follows the touch, but the skin for it is put in place by validation, so this
    // comes before currentSkin() is read.
    b->validate();
    EXPECT_EQ(b->currentState(), ButtonState::Hover);
    EXPECT_EQ(b->currentSkin(), hover.get());
    touch(rt::TouchPhase::Hover, 400, 400);
    EXPECT_EQ(b->currentState(), ButtonState::Up);
}

TEST_F(ButtonTest, ToggleButtonTogglesOnTapAndReportsTheChange) {
    auto b = place(std::make_shared<ToggleButton>("Sound"));
    b->setDefaultSkin(skin(60, 60));
    std::vector<bool> changes;
    // Reads the selection inside the listener, so the new value must already be set when CHANGE is
    // dispatched.
    b->addEventListener(rt::UiEvents::CHANGE, [&](rt::Event&) { changes.push_back(b->isSelected()); });
    tap(130, 130);
    tap(130, 130);
    // The second tap already turned it off, so setting false again must add no third entry.
    b->setIsSelected(false);  // no change
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ButtonTest, PaddingAndGapPlaceIconAndLabel) {
    auto b = std::make_shared<UiButton>("Play");  // 40 points of label at 10 per character
    b->setDefaultLabelFormat(format(0));          // 20 points high
    b->setDefaultIcon(skin(30, 30));
    b->setPadding(rt::Padding(8, 16, 8, 16));
    b->setGap(12);
    place(b, 0, 0);
    // The width adds up to 114. The height is 46, set by the 30-point icon as the taller part; the
    // 20-point label is centred beside it, (30 - 20) / 2 = 5 below the top padding.
    EXPECT_DOUBLE_EQ(b->width(), 16 + 30 + 12 + 40 + 16);
    EXPECT_DOUBLE_EQ(b->height(), 8 + 30 + 8);
    EXPECT_DOUBLE_EQ(b->currentIcon()->x(), 16);
    EXPECT_DOUBLE_EQ(b->labelRenderer()->x(), 16 + 30 + 12);
    EXPECT_DOUBLE_EQ(b->labelRenderer()->y(), 8 + 5);

    // The largest gap puts the icon at the far edge of a wider button.
    b->setIconPosition(UiButton::IconPosition::Right);
    b->setGap(UiButton::LARGEST_GAP);
    b->setHorizontalAlign(UiButton::HorizontalAlign::Left);
    b->setWidth(300);
    b->validate();
    // The label now starts at the left padding, and the icon ends at the right one: 300 - 16 - 30
    // = 254. The space between them is what LARGEST_GAP fills.
    EXPECT_DOUBLE_EQ(b->labelRenderer()->x(), 16);
    EXPECT_DOUBLE_EQ(b->currentIcon()->x(), 300 - 16 - 30);
}

TEST_F(ButtonTest, ATriggeredListenerMayDropTheButton) {
    auto holder = std::make_shared<rt::Sprite>();
    stage.addChild(holder);
    auto b = std::make_shared<UiButton>();
    b->setDefaultSkin(skin(60, 60));
    b->setPosition(100, 100);
    holder->addChild(b);
    // A plain pointer, because b is reset below and a shared_ptr captured by value would keep the
    // button alive through its own listener.
    rt::UiButton* raw = b.get();
    b->addEventListener(rt::UiEvents::TRIGGERED, [&](rt::Event&) { raw->removeFromParent(true); });
    // Leaves the holder as the owner, so the listener's removeFromParent(true) gives up that
    // reference while the button is still dispatching the event. The tap has to finish without
    // touching a destroyed button.
    b.reset();
    tap(130, 130);
    EXPECT_EQ(holder->numChildren(), 0);
}

}  // namespace
