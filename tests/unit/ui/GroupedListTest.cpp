// A grouped list with headers and footers: its renderers in order, their style names, selection.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "ui/GroupedList.h"
#include "ui/GroupedListHeaderOrFooterRenderer.h"
#include "ui/GroupedListItemRenderer.h"
#include "ui/TextRenderer.h"
#include "ui/UiEvents.h"

namespace {

// Builds a list of two groups on the stage: the first has a header, three items and a footer, the
// second a header, one item and no footer. Each CHANGE is logged as a pair of group and item
// index.
class GroupedListTest : public uitest::UiTest {
protected:
    GroupedListTest() : list(std::make_shared<rt::GroupedList>()) {
        rt::ListGroup tables{rt::ListItem("Tables"),
                             {rt::ListItem("Bronze"), rt::ListItem("Silver"), rt::ListItem("Gold")},
                             rt::ListItem("Minimum ante applies")};
        rt::ListGroup store{rt::ListItem("Store"), {rt::ListItem("Chips")}, std::nullopt};
        list->setDataProvider({tables, store});
        list->setSize(300, 400);
        list->addEventListener(rt::UiEvents::CHANGE, [this](rt::Event&) {
            changes.push_back({list->selectedGroupIndex(), list->selectedItemIndex()});
        });
        stage.addChild(list);
    }

    // Gives every renderer a plain skin, as a theme would, then lays the list out.
    void skinAndLayOut() {
        // The first validate creates the renderers, since the accessors have nothing to hand out
        // before it. The second, after the skins are set, places them by the new heights.
        list->validate();
        for (int g = 0; g < 2; ++g) {
            if (auto* h = list->headerRendererAt(g)) h->setBackgroundSkin(skin(30, 30));
            if (auto* f = list->footerRendererAt(g)) f->setBackgroundSkin(skin(20, 20));
            // Three is the larger group's item count. The second group has one item, so the null
            // checks pass over places that have no renderer.
            for (int i = 0; i < 3; ++i) {
                if (auto* r = list->itemRendererAt(g, i)) r->setDefaultSkin(skin(50, 50));
            }
        }
        list->validate();
    }

    std::shared_ptr<rt::GroupedList> list;
    std::vector<std::pair<int, int>> changes;
};

TEST_F(GroupedListTest, HeadersItemsAndFootersFollowEachOther) {
    skinAndLayOut();
    // Three items and one item; headers and footers are not counted.
    EXPECT_EQ(list->numItemRenderers(), 4u);
    auto* header = list->headerRendererAt(0);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->contentLabel()->text(), "Tables");
    EXPECT_DOUBLE_EQ(header->y(), 0);
    EXPECT_DOUBLE_EQ(header->width(), 300);
    // Heights add up from the top: header 30, so the items start at 30, 80 and 130, the footer at
    // 180, and the next group's header at 180 + 20 = 200 with its item at 230.
    EXPECT_DOUBLE_EQ(list->itemRendererAt(0, 0)->y(), 30);
    EXPECT_DOUBLE_EQ(list->itemRendererAt(0, 2)->y(), 130);
    EXPECT_EQ(list->footerRendererAt(0)->contentLabel()->text(), "Minimum ante applies");
    EXPECT_DOUBLE_EQ(list->footerRendererAt(0)->y(), 180);
    EXPECT_DOUBLE_EQ(list->headerRendererAt(1)->y(), 200);
    EXPECT_DOUBLE_EQ(list->itemRendererAt(1, 0)->y(), 230);
    // A group whose footer is nullopt gets no footer renderer and takes no room for one.
    EXPECT_EQ(list->footerRendererAt(1), nullptr);
    EXPECT_EQ(list->itemRendererAt(1, 0)->label(), "Chips");
}

TEST_F(GroupedListTest, ATapSelectsAnItemByGroupAndPlace) {
    skinAndLayOut();
    // Gold starts at 130 and is 50 high, so 25 further down hits its middle.
    tap(150, 130 + 25);  // Gold
    EXPECT_EQ(list->selectedGroupIndex(), 0);
    EXPECT_EQ(list->selectedItemIndex(), 2);
    EXPECT_EQ(list->selectedItem()->label, "Gold");
    EXPECT_TRUE(list->itemRendererAt(0, 2)->isSelected());
    tap(150, 230 + 25);  // Chips
    EXPECT_FALSE(list->itemRendererAt(0, 2)->isSelected());
    tap(150, 15);                     // a header selects nothing
    list->setSelectedLocation(0, 7);  // no such item: no selection
    EXPECT_EQ(list->selectedItem(), nullptr);
    // The tap on the header leaves no entry, while the impossible location clears the selection
    // and reports -1 for both indices.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 2}, {1, 0}, {-1, -1}}));
}

// The style name depends on an item's place in its group: Bronze is first, Silver in between, Gold
// last, and Chips, alone in its group, counts as single rather than first or last.
TEST_F(GroupedListTest, FirstLastAndSingleItemsTakeTheirOwnStyleNames) {
    list->setCustomItemRendererStyleName("middle");
    list->setCustomFirstItemRendererStyleName("first");
    list->setCustomLastItemRendererStyleName("last");
    list->setCustomSingleItemRendererStyleName("single");
    list->setCustomHeaderRendererStyleName("top");
    list->validate();
    EXPECT_EQ(list->itemRendererAt(0, 0)->styleName(), "first");
    EXPECT_EQ(list->itemRendererAt(0, 1)->styleName(), "middle");
    EXPECT_EQ(list->itemRendererAt(0, 2)->styleName(), "last");
    EXPECT_EQ(list->itemRendererAt(1, 0)->styleName(), "single");
    EXPECT_EQ(list->headerRendererAt(1)->styleName(), "top");
    // No footer name was set, so the class's default name stays in use.
    EXPECT_EQ(list->footerRendererAt(0)->styleName(),
              rt::GroupedList::DEFAULT_CHILD_STYLE_NAME_FOOTER_RENDERER);
    // Without names of their own, the ends take the items' name.
    list->setCustomFirstItemRendererStyleName("");
    // The renderers already exist here, so this also shows that a changed name reaches them at the
    // next validate.
    list->validate();
    EXPECT_EQ(list->itemRendererAt(0, 0)->styleName(), "middle");
}

TEST_F(GroupedListTest, AFooterIsCentredWhenAskedTo) {
    skinAndLayOut();
    auto* footer = list->footerRendererAt(0);
    footer->setPadding(rt::Padding::symmetric(0, 10));
    footer->setHorizontalAlign(rt::GroupedListHeaderOrFooterRenderer::HorizontalAlign::Center);
    list->validate();
    const double textW = 10.0 * 20;  // 20 code points
    // The list is 300 wide and the padding takes 10 on each side, leaving 280. Centring 200 of
    // text there gives 10 + 40 = 50.
    EXPECT_DOUBLE_EQ(footer->contentLabel()->x(), 10 + (280 - textW) / 2);
}

}  // namespace
