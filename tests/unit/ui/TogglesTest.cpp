// Toggle switches, checks and radios toggled by touch and by key; a radio group stays exclusive.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "display/Keyboard.h"
#include "ui/Check.h"
#include "ui/Radio.h"
#include "ui/TextRenderer.h"
#include "ui/ToggleGroup.h"
#include "ui/ToggleSwitch.h"
#include "ui/UiButton.h"
#include "ui/UiEvents.h"

namespace {

// Drives a switch, a check and radios through the fixture's stage with simulated taps, drags and
// key presses, then reads back selection, thumb position and the number of CHANGE events. The two
// helpers build a control, put it on the stage and validate it, so the coordinates a test taps
// match a finished layout. Geometry is re-read after another validate(), while selection and event
// counts are read straight after the input. The changes counter starts at zero in each test
// because gtest builds a new fixture object for each one.
class TogglesTest : public uitest::UiTest {
protected:
    // A 140 x 60 switch at (50, 50) with a 60 x 60 thumb.
    std::shared_ptr<rt::ToggleSwitch> makeSwitch() {
        auto toggle = std::make_shared<rt::ToggleSwitch>();
        // The track fixes the switch at 140 wide and the thumb below takes 60 of it, so the thumb
        // travels between x = 0 and x = 80.
        toggle->setOnTrackFactory([] {
            auto b = std::make_shared<rt::UiButton>();
            b->setDefaultSkin(skin(140, 60));
            return b;
        });
        toggle->setThumbFactory([] {
            auto b = std::make_shared<rt::UiButton>();
            b->setDefaultSkin(skin(60, 60, 0xFFFFFF));
            return b;
        });
        toggle->setPosition(50, 50);
        toggle->addEventListener(rt::UiEvents::CHANGE, [this](rt::Event&) { ++changes; });
        stage.addChild(toggle);
        toggle->validate();
        return toggle;
    }

    std::shared_ptr<rt::Radio> makeRadio(const std::string& label, double y,
                                         const std::shared_ptr<rt::ToggleGroup>& group) {
        auto radio = std::make_shared<rt::Radio>(label);
        radio->setDefaultSkin(skin(100, 40));
        radio->setPosition(0, y);
        // Radios join the group in the order of these calls, which is what gives them their
        // selectedIndex: the first one made is 0.
        radio->setToggleGroup(group);
        stage.addChild(radio);
        radio->validate();
        return radio;
    }

    int changes = 0;
};

TEST_F(TogglesTest, ATapTogglesTheSwitchAndMovesItsThumb) {
    auto toggle = makeSwitch();
    EXPECT_DOUBLE_EQ(toggle->width(), 140);
    EXPECT_FALSE(toggle->isSelected());
    EXPECT_DOUBLE_EQ(toggle->thumb()->x(), 0);
    EXPECT_TRUE(toggle->offLabel()->visible());
    EXPECT_FALSE(toggle->onLabel()->visible());  // no room left of the thumb
    // The switch covers x 50 to 190, and its thumb 50 to 110 while off, so this tap lands on the
    // thumb. Once on, the thumb covers 130 to 190, and the tap at 170 lands on it again.
    tap(60, 80);
    EXPECT_TRUE(toggle->isSelected());
    toggle->validate();
    EXPECT_DOUBLE_EQ(toggle->thumb()->x(), 80);
    EXPECT_TRUE(toggle->onLabel()->visible());
    EXPECT_EQ(toggle->onLabel()->text(), "ON");
    tap(170, 80);
    EXPECT_FALSE(toggle->isSelected());
    EXPECT_EQ(changes, 2);
}

TEST_F(TogglesTest, ADraggedThumbSetsTheSwitchByWhereItIsLetGo) {
    auto toggle = makeSwitch();
    drag(80, 80, 110, 80);  // 30 points: not past the middle of 80 points of travel
    EXPECT_FALSE(toggle->isSelected());
    toggle->validate();
    EXPECT_DOUBLE_EQ(toggle->thumb()->x(), 0);
    // A 60 point drag passes the 40 point middle, and the thumb then settles at the full 80
    // instead of staying at 60. The earlier short drag sent no CHANGE, hence a final count of 1.
    drag(80, 80, 140, 80);
    EXPECT_TRUE(toggle->isSelected());
    toggle->validate();
    EXPECT_DOUBLE_EQ(toggle->thumb()->x(), 80);
    EXPECT_EQ(changes, 1);
}

TEST_F(TogglesTest, SpaceTogglesAFocusedSwitchAndADisabledOneIgnoresTouches) {
    auto toggle = makeSwitch();
    // This tap both selects the switch and gives it the focus that the key press needs. With the
    // Space that follows it makes two changes; the tap and key after disabling must leave the
    // count at 2.
    tap(60, 80);
    ASSERT_EQ(stage.focus(), toggle.get());
    stage.dispatchKey(rt::Events::KEY_DOWN, rt::Keyboard::SPACE);
    EXPECT_FALSE(toggle->isSelected());
    toggle->setIsEnabled(false);
    tap(60, 80);
    stage.dispatchKey(rt::Events::KEY_DOWN, rt::Keyboard::SPACE);
    EXPECT_FALSE(toggle->isSelected());
    EXPECT_EQ(changes, 2);
}

TEST_F(TogglesTest, ACheckTogglesOnEveryTapAndOnSpace) {
    auto check = std::make_shared<rt::Check>("Sound");
    check->setDefaultSkin(skin(100, 40));
    stage.addChild(check);
    check->validate();
    int checkChanges = 0;
    check->addEventListener(rt::UiEvents::CHANGE, [&checkChanges](rt::Event&) { ++checkChanges; });
    tap(50, 20);
    EXPECT_TRUE(check->isSelected());
    tap(50, 20);
    EXPECT_FALSE(check->isSelected());
    // No setFocus() is needed here, since the taps have left the check focused.
    stage.dispatchKey(rt::Events::KEY_DOWN, rt::Keyboard::SPACE);
    EXPECT_TRUE(check->isSelected());
    EXPECT_EQ(checkChanges, 3);
}

TEST_F(TogglesTest, RadiosOfAGroupAreExclusive) {
    auto group = std::make_shared<rt::ToggleGroup>();
    std::vector<int> selections;
    // Attached before the first radio joins, so the automatic selection of index 0 is recorded
    // too. The group is captured by reference because a shared_ptr copy inside its own listener
    // would keep it alive forever.
    group->addEventListener(rt::UiEvents::CHANGE, [&selections, &group](rt::Event&) {
        selections.push_back(group->selectedIndex());
    });
    auto a = makeRadio("A", 0, group);
    auto b = makeRadio("B", 100, group);
    auto c = makeRadio("C", 200, group);
    // The first radio is the selection of a group that needs one.
    EXPECT_EQ(group->selectedIndex(), 0);
    tap(50, 120);
    EXPECT_EQ(group->selectedItem(), b.get());
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    tap(50, 120);  // tapping the selected radio keeps it
    EXPECT_TRUE(b->isSelected());
    c->setIsSelected(true);  // selecting one in code deselects the rest too
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(group->selectedIndex(), 2);
    stage.setFocus(a.get());
    stage.dispatchKey(rt::Events::KEY_DOWN, rt::Keyboard::SPACE);
    EXPECT_EQ(group->selectedIndex(), 0);
    // 0 from the first radio joining, 1 from the tap on B, 2 from selecting C in code and 0 from
    // Space on A. The second tap on B adds no entry.
    EXPECT_EQ(selections, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(TogglesTest, ARadioGoneFromItsGroupLeavesTheRestWorking) {
    auto group = std::make_shared<rt::ToggleGroup>();
    auto a = makeRadio("A", 0, group);
    auto b = makeRadio("B", 100, group);
    // Leaving the stage and resetting the local pointer drop both references this test knows of;
    // the group must then count one item and keep A selected.
    b->removeFromParent();
    b.reset();
    EXPECT_EQ(group->numItems(), 1u);
    EXPECT_EQ(group->selectedItem(), a.get());
    // A radio outside any group selects itself and stays selected.
    auto loose = std::make_shared<rt::Radio>("Loose");
    loose->setDefaultSkin(skin(100, 40));
    loose->setPosition(0, 300);
    stage.addChild(loose);
    tap(50, 320);
    tap(50, 320);
    EXPECT_TRUE(loose->isSelected());
    EXPECT_EQ(loose->toggleGroup(), nullptr);
}

}  // namespace
