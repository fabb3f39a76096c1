/*
 * Checks a scrolling list: one renderer per item, selection by tap and by code, dragging, and the
 * scroll bar. The fixture puts six items of 50 points into a view 180 high, so 300 - 180 = 120
 * points can be scrolled, and logs the selected index at each CHANGE. Taps and drags use stage
 * coordinates, so the list's offset of 10 has to be taken off to find the item. The factory is set
 * before the data, and validate() creates the renderers the tests ask for.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "ui/List.h"
#include "ui/ListItemRenderer.h"
#include "ui/UiEvents.h"

namespace {

class ListTest : public uitest::UiTest {
protected:
    ListTest() : list(std::make_shared<rt::List>()) {
        list->setItemRendererFactory([] {
            auto r = std::make_shared<rt::ListItemRenderer>();
            r->setDefaultSkin(skin(100, 50));
            return r;
        });
        std::vector<rt::ListItem> rooms;
        for (const char* name : {"Bronze", "Silver", "Gold", "Platinum", "Diamond", "Royal"}) {
            // The item's data is the length of its name as a size_t; any_cast needs exactly that
            // type to read it back.
            rooms.emplace_back(name, nullptr, std::string(name).size());
        }
        list->setDataProvider(rooms);
        list->setSize(200, 180);
        list->setPosition(10, 10);
        list->addEventListener(rt::UiEvents::CHANGE,
                               [this](rt::Event&) { changes.push_back(list->selectedIndex()); });
        stage.addChild(list);
        list->validate();
    }

    std::shared_ptr<rt::List> list;
    std::vector<int> changes;
};

TEST_F(ListTest, OneRendererPerItemStackedAndStretched) {
    ASSERT_EQ(list->numItemRenderers(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        auto* r = list->itemRendererAt(i);
        EXPECT_EQ(r->label(), list->dataProvider()[i].label);
        EXPECT_DOUBLE_EQ(r->y(), 50.0 * static_cast<double>(i));
        // The skins are 100 wide, but the renderers are stretched to the width of the list.
        EXPECT_DOUBLE_EQ(r->width(), 200);
    }
    EXPECT_DOUBLE_EQ(list->maxVerticalScrollPosition(), 6 * 50 - 180);
    EXPECT_EQ(std::any_cast<size_t>(list->dataProvider()[2].data), 4u);
}

TEST_F(ListTest, TapSelectsAndEverySelectionChangeIsReported) {
    // 85 on the stage is 75 inside the list, and the second item spans 50 to 100.
    tap(50, 10 + 75);  // the second item
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_TRUE(list->itemRendererAt(1)->isSelected());
    tap(50, 10 + 75);  // tapping the selection keeps it
    EXPECT_EQ(list->selectedIndex(), 1);
    tap(50, 10 + 25);
    EXPECT_EQ(list->selectedIndex(), 0);
    EXPECT_FALSE(list->itemRendererAt(1)->isSelected());
    EXPECT_EQ(list->selectedItem()->label, "Bronze");
    list->setSelectedIndex(99);  // outside the items: no selection
    // The repeated tap adds nothing, and the index outside the items is reported as -1, not 99.
    EXPECT_EQ(changes, (std::vector<int>{1, 0, -1}));
}

TEST_F(ListTest, DraggingScrollsWithoutSelecting) {
    // Moving up by 60 makes this touch a scroll, so the item under the finger is not selected when
    // it ends.
    drag(50, 150, 50, 90);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 60);
    // What is under a point now is the item scrolled there.
    tap(50, 10 + 5);  // 5 + 60 = 65 into the content: the second item
    EXPECT_EQ(list->selectedIndex(), 1);
    // The finger moves down by 350, but there are just 60 points to scroll back.
    drag(50, 50, 50, 400);  // scrolling stops at the top
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);
}

TEST_F(ListTest, ItemsOutsideTheViewTakeNoTouches) {
    // This is 185 inside the list, past its height of 180. The fourth item spans 150 to 200, so
    // its lower part is cut off there and must not react.
    tap(50, 10 + 185);  // below the list's view, where the fourth item would be
    EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(ListTest, NewItemsClearTheSelection) {
    list->setSelectedIndex(2);
    list->setDataProvider({rt::ListItem("Only")});
    list->validate();
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(list->numItemRenderers(), 1u);
    // The one 50-point item fits into the view, so nothing is left to scroll.
    EXPECT_DOUBLE_EQ(list->maxVerticalScrollPosition(), 0);
}

TEST_F(ListTest, NotSelectableListIgnoresTaps) {
    list->setIsSelectable(false);
    tap(50, 35);
    EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(ListTest, ScrollPolicyOffKeepsTheContentStill) {
    list->setVerticalScrollPolicy(rt::ScrollPolicy::Off);
    list->validate();
    drag(50, 150, 50, 90);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);
    // With scrolling off the bar is hidden, although the content is still taller than the view.
    EXPECT_FALSE(list->verticalScrollBar()->visible());
}

TEST_F(ListTest, ScrollBarShowsAndMovesThePosition) {
    auto* bar = list->verticalScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->visible());
    // The bar's range is the scrollable distance and its page the height of the view.
    EXPECT_DOUBLE_EQ(bar->maximum(), 120);
    EXPECT_DOUBLE_EQ(bar->page(), 180);
    // The link works both ways: the bar's value moves the list, and the list's position moves the
    // bar.
    bar->setValue(90);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 90);
    list->setVerticalScrollPosition(30);
    EXPECT_DOUBLE_EQ(bar->value(), 30);
}

}  // namespace
