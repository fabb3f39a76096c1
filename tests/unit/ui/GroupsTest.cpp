// Tab bars, button groups and page indicators: what a tap selects, and how they lay out.
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "UiTestSupport.h"
#include "display/Keyboard.h"
#include "ui/ButtonGroup.h"
#include "ui/PageIndicator.h"
#include "ui/TabBar.h"
#include "ui/ToggleButton.h"
#include "ui/UiButton.h"
#include "ui/UiEvents.h"

namespace {

using GroupsTest = uitest::UiTest;

// Three tabs share 300 points, so each is 100 wide although its skin is 80, and they start at 0,
// 100 and 200.
TEST_F(GroupsTest, ATabBarSharesItsWidthAndKeepsOneTabSelected) {
    auto bar = std::make_shared<rt::TabBar>();
    bar->setTabFactory([] {
        auto t = std::make_shared<rt::ToggleButton>();
        t->setDefaultSkin(skin(80, 40));
        return t;
    });
    bar->setDataProvider({rt::ListItem("Lobby"), rt::ListItem("Store"), rt::ListItem("Friends")});
    std::vector<int> changes;
    // Attached after the data provider is set, so the log holds what happens from here on and not
    // the initial selection of tab 0.
    bar->addEventListener(rt::UiEvents::CHANGE, [&](rt::Event&) { changes.push_back(bar->selectedIndex()); });
    bar->setWidth(300);
    stage.addChild(bar);
    bar->validate();
    ASSERT_EQ(bar->numTabs(), 3u);
    EXPECT_DOUBLE_EQ(bar->tabAt(1)->x(), 100);
    EXPECT_DOUBLE_EQ(bar->tabAt(2)->width(), 100);
    EXPECT_EQ(bar->selectedIndex(), 0);
    // 250 lies in the third tab, which spans 200 to 300.
    tap(250, 20);
    EXPECT_EQ(bar->selectedIndex(), 2);
    EXPECT_TRUE(bar->tabAt(2)->isSelected());
    EXPECT_FALSE(bar->tabAt(0)->isSelected());
    tap(250, 20);  // the selected tab stays selected
    EXPECT_TRUE(bar->tabAt(2)->isSelected());
    EXPECT_EQ(bar->selectedItem()->label, "Friends");
    // With the focus, the arrow keys move the selection and stop at the ends.
    stage.dispatchKey(rt::Events::KEY_DOWN, rt::Keyboard::RIGHT);
    stage.dispatchKey(rt::Events::KEY_DOWN, rt::Keyboard::LEFT);
    EXPECT_EQ(bar->selectedIndex(), 1);
    // The second tap on the same tab and the RIGHT key at the last tab change nothing and add no
    // entry; LEFT then moves from 2 to 1.
    EXPECT_EQ(changes, (std::vector<int>{2, 1}));
    bar->setIsEnabled(false);
    tap(50, 20);
    EXPECT_EQ(bar->selectedIndex(), 1);
}

// A tap on an enabled button does two things: it runs that button's own callback, if it has one,
// and dispatches TRIGGERED from the group with the button's index as data.
TEST_F(GroupsTest, AButtonGroupStacksItsButtonsAndReportsTheOneTapped) {
    auto group = std::make_shared<rt::ButtonGroup>();
    group->setButtonFactory([] {
        auto b = std::make_shared<rt::UiButton>();
        b->setDefaultSkin(skin(120, 50));
        return b;
    });
    int played = 0;
    // Each entry holds a label, a callback and whether the button is enabled. "Rules" has no
    // callback but still has to report its tap.
    group->setDataProvider(
        {{"Play", [&played] { ++played; }, true}, {"Rules", nullptr, true}, {"Store", nullptr, false}});
    group->setGap(10);
    // Wider than the 120-point skins, so the group takes 200 and stretches its buttons to match.
    group->setMinWidth(200);
    std::vector<int> triggered;
    group->addEventListener(rt::UiEvents::TRIGGERED, [&triggered](rt::Event& e) {
        // The pointer is null when the event's data is not an int, so such an event would go
        // unlogged.
        if (const int* i = e.dataAs<int>()) triggered.push_back(*i);
    });
    stage.addChild(group);
    group->validate();
    EXPECT_DOUBLE_EQ(group->width(), 200);
    EXPECT_DOUBLE_EQ(group->height(), 3 * 50 + 2 * 10);
    EXPECT_DOUBLE_EQ(group->buttonAt(1)->y(), 60);
    EXPECT_DOUBLE_EQ(group->buttonAt(1)->width(), 200);
    // Buttons start at 0, 60 and 120 (50 high plus a gap of 10), so the three taps land in the
    // middle of each.
    tap(100, 25);
    tap(100, 85);
    tap(100, 145);  // disabled
    EXPECT_EQ(triggered, (std::vector<int>{0, 1}));
    EXPECT_EQ(played, 1);
    EXPECT_EQ(group->lastTriggeredIndex(), 1);
    EXPECT_FALSE(group->buttonAt(2)->isEnabled());
}

// A tap is judged by its side of the selected symbol and moves one page that way, not to the
// symbol under the finger.
TEST_F(GroupsTest, APageIndicatorFollowsItsPageAndTapsStepIt) {
    auto indicator = std::make_shared<rt::PageIndicator>();
    indicator->setNormalSymbolFactory([] { return skin(10, 10); });
    indicator->setSelectedSymbolFactory([] { return skin(10, 10, 0xFFFFFF); });
    indicator->setGap(10);
    indicator->setPadding(rt::Padding::all(5));
    indicator->setPageCount(4);
    std::vector<int> changes;
    indicator->addEventListener(rt::UiEvents::CHANGE,
                                [&](rt::Event&) { changes.push_back(indicator->selectedIndex()); });
    stage.addChild(indicator);
    indicator->validate();
    // Four symbols of 10, three gaps of 10 and 5 of padding at either end make 80.
    EXPECT_DOUBLE_EQ(indicator->width(), 4 * 10 + 3 * 10 + 10);
    EXPECT_DOUBLE_EQ(indicator->height(), 20);
    // Each page shows the selected symbol only while it is the page.
    auto isSelectedSymbol = [&](size_t i) {
        // The cast is valid because both factories above return quads; the two kinds are told
        // apart by colour.
        return static_cast<const rt::Quad*>(indicator->symbolAt(i))->color() == 0xFFFFFF;
    };
    EXPECT_TRUE(isSelectedSymbol(0));
    indicator->setSelectedIndex(2);
    indicator->validate();
    EXPECT_TRUE(isSelectedSymbol(2));
    EXPECT_FALSE(isSelectedSymbol(0));
    tap(60, 10);  // right of the selected symbol (centred at 50): next
    EXPECT_EQ(indicator->selectedIndex(), 3);
    // Symbol centres lie at 10, 30, 50 and 70, so 78 is past the last one, and there is no page 4
    // to go to.
    tap(78, 10);  // right of the last page's symbol: it stays
    // Far left, over the first symbol, yet the page goes from 3 to 2 only.
    tap(5, 10);
    EXPECT_EQ(indicator->selectedIndex(), 2);
    stage.dispatchKey(rt::Events::KEY_DOWN, rt::Keyboard::LEFT);
    EXPECT_EQ(indicator->selectedIndex(), 1);
    indicator->setPageCount(1);  // the page follows the count
    EXPECT_EQ(indicator->selectedIndex(), 0);
    // The tap that stayed on the last page has no entry. The final 0 comes from the page count
    // dropping to 1 while page 1 was selected.
    EXPECT_EQ(changes, (std::vector<int>{2, 3, 2, 1, 0}));
}

}  // namespace
