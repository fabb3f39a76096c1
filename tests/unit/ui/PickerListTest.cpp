// A picker list opened, an item chosen, and the pop-up closed by a touch outside it.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "display/Keyboard.h"
#include "ui/Callout.h"
#include "ui/List.h"
#include "ui/ListItemRenderer.h"
#include "ui/PickerList.h"
#include "ui/PopUpManager.h"
#include "ui/UiButton.h"
#include "ui/UiEvents.h"

namespace {

// The fixed skins make every touch point computable: the button covers x 10 to 210 and y 10 to 60,
// so a tap at (60, 30) hits it, and three rows of 60 make a list 180 high.
class PickerListTest : public uitest::UiTest {
protected:
    PickerListTest() : picker(std::make_shared<rt::PickerList>()) {
        // The picker is given the fixture's own manager, rooted at the test stage, so the tests
        // can count its pop-ups.
        popUps.setRoot(display.stage());
        picker->setPopUpManager(&popUps);
        picker->setPopUpMargin(20);
        picker->setButtonFactory([] {
            auto b = std::make_shared<rt::UiButton>();
            b->setDefaultSkin(skin(200, 50));
            return b;
        });
        picker->setListFactory([] {
            auto list = std::make_shared<rt::List>();
            list->setItemRendererFactory([] {
                auto r = std::make_shared<rt::ListItemRenderer>();
                r->setDefaultSkin(skin(100, 60));
                return r;
            });
            return list;
        });
        picker->setDataProvider({rt::ListItem("English"), rt::ListItem("Thai"), rt::ListItem("Hindi")});
        picker->setPosition(10, 10);
        // Added after the data provider is set, so the initial selection of item 0 is not recorded
        // and `changes` starts empty.
        picker->addEventListener(rt::UiEvents::CHANGE,
                                 [this](rt::Event&) { changes.push_back(picker->selectedIndex()); });
        stage.addChild(picker);
        // The tests tap straight away, so the button has to be laid out here.
        picker->validate();
    }
    // This body runs before the members are destroyed, so a list left open by a test is taken down
    // while the manager and the picker still exist.
    ~PickerListTest() override { popUps.removeAllPopUps(); }

    rt::PopUpManager popUps;
    std::shared_ptr<rt::PickerList> picker;
    std::vector<int> changes;
};

TEST_F(PickerListTest, TheButtonShowsTheChosenItemAndOpensTheCentredList) {
    EXPECT_EQ(picker->selectedIndex(), 0);
    EXPECT_EQ(picker->button()->label(), "English");
    tap(60, 30);
    ASSERT_TRUE(picker->isOpen());
    ASSERT_TRUE(popUps.isPopUp(picker->list()));
    EXPECT_NE(popUps.overlayOf(picker->list()), nullptr);
    picker->list()->validate();
    // As wide as the stage less the margins, centred, with the current choice selected.
    EXPECT_DOUBLE_EQ(picker->list()->width(), 480 - 2 * 20);
    EXPECT_DOUBLE_EQ(picker->list()->height(), 3 * 60);
    EXPECT_DOUBLE_EQ(picker->list()->y(), (800 - 180) / 2.0);
    EXPECT_EQ(picker->list()->selectedIndex(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(PickerListTest, ChoosingAnItemClosesTheListAndChangesTheSelection) {
    tap(60, 30);
    picker->list()->validate();
    // Centred, the list starts at (800 - 180) / 2 = 310. The second row then covers y 370 to 430,
    // and the tap lands in its middle at 400.
    const double listTop = picker->list()->y();
    tap(240, listTop + 60 + 30);  // "Thai"
    EXPECT_FALSE(picker->isOpen());
    EXPECT_FALSE(popUps.isPopUp(picker->list()));
    EXPECT_EQ(picker->selectedIndex(), 1);
    EXPECT_EQ(picker->selectedItem()->label, "Thai");
    picker->validate();
    EXPECT_EQ(picker->button()->label(), "Thai");
    EXPECT_EQ(changes, (std::vector<int>{1}));
    // Opened again, the list shows the new choice; choosing it again changes nothing.
    tap(60, 30);
    EXPECT_EQ(picker->list()->selectedIndex(), 1);
    // The reopened list has the same three rows and so the same place, which is why listTop can be
    // used again.
    tap(240, listTop + 60 + 30);
    EXPECT_EQ(changes, (std::vector<int>{1}));
}

TEST_F(PickerListTest, ATouchOutsideTheListClosesItWithoutAChoice) {
    tap(60, 30);
    ASSERT_TRUE(picker->isOpen());
    // The list ends at y 310 + 180 = 490, so 790 is well outside it although x 240 lies within its
    // columns.
    tap(240, 790);  // on the overlay below the list
    EXPECT_FALSE(picker->isOpen());
    EXPECT_EQ(popUps.numPopUps(), 0u);
    EXPECT_EQ(picker->selectedIndex(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(PickerListTest, SpaceOpensAFocusedPicker) {
    stage.setFocus(picker.get());
    stage.dispatchKey(rt::Events::KEY_DOWN, rt::Keyboard::SPACE);
    EXPECT_TRUE(picker->isOpen());
    // The modal pop-up takes the keys away from what lies beneath it.
    EXPECT_EQ(stage.focus(), nullptr);
}

TEST_F(PickerListTest, ACalloutPicksToo) {
    picker->setPopUpMode(rt::PickerList::PopUpMode::Callout);
    tap(60, 30);
    ASSERT_TRUE(picker->isOpen());
    // In this mode the list sits inside a callout, and the callout, not the list, is what the
    // manager knows as the pop-up.
    auto* callout = dynamic_cast<rt::Callout*>(picker->list()->parent());
    ASSERT_NE(callout, nullptr);
    EXPECT_TRUE(popUps.isPopUp(callout));
    EXPECT_GT(callout->y(), 10 + 50 - 1);  // below the button
    // The list must be laid out before a row's centre can be read as a touch point.
    picker->list()->validate();
    auto* hindi = picker->list()->itemRendererAt(2);
    rt::Point at = centreOf(*hindi);
    tap(at.x, at.y);
    EXPECT_FALSE(picker->isOpen());
    EXPECT_EQ(picker->selectedIndex(), 2);
    EXPECT_EQ(popUps.numPopUps(), 0u);
}

TEST_F(PickerListTest, NewItemsAndAPickerLeavingTheStage) {
    // Emptying the items drops the selection to -1 and dispatches a change, the first entry
    // checked at the end.
    picker->setDataProvider({});
    EXPECT_EQ(picker->selectedIndex(), -1);
    picker->setPrompt("Choose");
    picker->validate();
    EXPECT_EQ(picker->button()->label(), "Choose");
    tap(60, 30);  // nothing to choose from
    EXPECT_FALSE(picker->isOpen());
    // New items select index 0 again without a tap, which gives the second entry.
    picker->setDataProvider({rt::ListItem("One")});
    tap(60, 30);
    ASSERT_TRUE(picker->isOpen());
    picker->removeFromParent();
    EXPECT_FALSE(picker->isOpen());
    EXPECT_EQ(popUps.numPopUps(), 0u);
    // Neither the tap on the empty picker nor the closing on removal adds an entry.
    EXPECT_EQ(changes, (std::vector<int>{-1, 0}));
}

}  // namespace
